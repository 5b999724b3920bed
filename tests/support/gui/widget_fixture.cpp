/*
 * Puts a widget container into the headless window. SetUp opens the window before it registers the
 * container in the engine's render list and places it. Each dispatch helper makes one mouse change
 * followed by one DispatchInput call, and DrawnWidgets draws only the container onto a cleared
 * frame.
 */
#include "tests/support/gui/widget_fixture.h"

#include "core/tick.h"

void WidgetTest::SetUp() {
    HeadlessTest::SetUp();
    UseDummySoundDriver();
    Tick::Set(kStartTick);
    OpenWindow();
    // This must follow OpenWindow, because Engine() dereferences the window that OpenWindow
    // creates.
    containerEntry = CRenderListEntry(Engine(), container);
    container.SetRect(150, 20, 662, 275);
    container.Activate();
}

void WidgetTest::TearDown() {
    // Widgets hold sounds, which go before the audio device.
    container.ClearWidgets();
    // The entry is dropped here, before HeadlessTest::TearDown resets the window and, with it, the
    // engine the entry was made for.
    containerEntry.Reset();
    HeadlessTest::TearDown();
}

std::unique_ptr<CSprite> WidgetTest::Picture(const std::string& gameName, int width, int height) {
    return Graphics().LoadSprite(0, 0, static_cast<float>(width), static_cast<float>(height), gameName.c_str(), 255,
                                 255, 255, 255);
}

void WidgetTest::DispatchHeldAt(int32_t x, int32_t y) {
    HoldMouse(x, y);
    container.DispatchInput();
}

void WidgetTest::DispatchReleased() {
    ReleaseMouse();
    container.DispatchInput();
}

std::vector<uint32_t> WidgetTest::DrawnWidgets() {
    Graphics().BeginFrame();
    Graphics().ClearScreen(0, 0, 0, 255);
    container.DrawWidgets();
    return ReadFrame();
}
