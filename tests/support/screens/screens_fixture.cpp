#include "tests/support/screens/screens_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/game_screens.h"
#include "core/paths.h"
#include "core/tick.h"

std::optional<uint32_t> ScreensTest::TestFrameRate() {
    const char* rate = std::getenv("CORVANE_TEST_FPS");
    if (!rate || !*rate) return std::nullopt;
    return static_cast<uint32_t>(std::strtoul(rate, nullptr, 10));
}

void ScreensTest::SetUp() {
    HeadlessTest::SetUp();
    // An earlier test in the same process may have forced another sound driver; these tests count
    // playing sounds, so they need the dummy one.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Tick::Set(kStartTick);
}

void ScreensTest::OpenGame(bool skipTitle, CRunState& runState) {
    runState.menu.titlePlayed = skipTitle;
    window =
        std::make_unique<CFrameWindow>(DisplayOptions{WindowMode::kHidden, TestFrameRate(), {}},
                                       [&runState](CEngine& engine) { return CreateGameScreens(engine, runState); });
    ASSERT_TRUE(window->IsReady());
    ASSERT_NE(window->Client(), nullptr);
}

bool ScreensTest::StepAfter(uint32_t ms) {
    Tick::Advance(ms);
    return Step();
}

void ScreensTest::WriteSound(const std::string& gameName, uint32_t ms) {
    // 8-bit mono at 8000 Hz: silence is the middle value 128.
    const uint32_t rate = 8000;
    const uint32_t bytes = rate * ms / 1000;
    const std::string path = Paths::Resolve(gameName);
    ASSERT_TRUE(Paths::CreateParentFolders(path));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, static_cast<char>(128));
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    ASSERT_TRUE(out.good());
}

std::unique_ptr<CSound> ScreensTest::LoadSound(const std::string& gameName) {
    auto sound = std::make_unique<CSound>();
    EXPECT_TRUE(sound->LoadSound(gameName.c_str())) << gameName;
    Engine().audio->PrepareSound(*sound);
    return sound;
}

void ScreensTest::MoveMouse(int32_t x, int32_t y) {
    Engine().mouse->x = x;
    Engine().mouse->y = y;
}

void ScreensTest::HoldMouse(int32_t x, int32_t y) {
    MoveMouse(x, y);
    Engine().mouse->SetButtonHeld(0, true);
}

void ScreensTest::ReleaseMouse() {
    Engine().mouse->SetButtonHeld(0, false);
    // A press already seen by a poll is let go, as at the next batch of window events.
    Engine().BeginInputEvents();
}

void ScreensTest::ReleaseKey(uint8_t code) {
    Engine().keyboard->SetKeyHeld(code, false);
    Engine().BeginInputEvents();
}

void WidgetTest::SetUp() {
    ScreensTest::SetUp();
    OpenWindow();
    containerEntry = CRenderListEntry(Engine(), container);
    container.SetRect(150, 20, 662, 275);
    container.Activate();
}

void WidgetTest::TearDown() {
    // Widgets hold sounds, which go before the audio device.
    container.ClearWidgets();
    containerEntry.Reset();
    ScreensTest::TearDown();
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

bool IsBright(uint32_t argb, int floor) {
    for (int shift : {16, 8, 0}) {
        if (static_cast<int>((argb >> shift) & 0xFF) < floor) return false;
    }
    return true;
}

bool IsYellow(uint32_t argb) { return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) < 60; }
