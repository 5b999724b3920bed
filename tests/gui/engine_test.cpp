/*
 * Tests CEngine's render list and frame drawing: a list of 25 slots, back-to-front drawing by
 * layer number, lending of devices, the scoped CRenderListEntry, the mouse cursor, and the F1
 * frame-rate display. ColorLayer appends its name to a shared order vector and, when given a
 * colour, fills the screen with a white picture tinted to that colour, so the captured frame's
 * pixels show which layer drew last. The fixture writes the cursor and white pictures, opens the
 * window and turns on frame capture. Frame() repeats one pass of the window loop:
 * BeginInputEvents, then RenderFrame.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/tick.h"
#include "gui/gui_container.h"
#include "platform/render_list_entry.h"
#include "tests/support/platform/platform_fixture.h"

namespace {

// A layer that fills the whole screen with one colour and records that it ran.
class ColorLayer : public CGuiContainer {
public:
    ColorLayer(std::string newName, int32_t layerNumber, std::vector<std::string>* newOrder, uint32_t newRgb = 0)
        : name(std::move(newName)), order(newOrder), rgb(newRgb) {
        layer = layerNumber;
        active = true;
    }
    bool Update() override {
        if (order) order->push_back(name);
        if (rgb && graphics) {
            // The sprite is loaded on the first Update, after the engine has lent graphics.
            // Tinting the white picture gives the layer's colour; for example, 0x0000FF becomes
            // SetColor(0, 0, 255). An rgb of 0 draws nothing.
            if (!sprite) sprite = graphics->LoadSprite(0, 0, 800, 600, "Graphics\\Test\\White.bmp", 255, 255, 255, 255);
            sprite->SetColor(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
            graphics->DrawSprite(*sprite);
        }
        // Returning false is the layer's close request, used by the close test.
        return result;
    }
    std::string name;
    std::vector<std::string>* order;
    uint32_t rgb;
    bool result = true;
    std::unique_ptr<CSprite> sprite;
};

class EngineTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A 15x15 green cursor lets the cursor test find green from the mouse position to 14
        // pixels beyond it.
        WriteSolidPicture("Graphics\\Gui\\Cursor.bmp", 15, 15, 0x00FF00);
        WriteSolidPicture("Graphics\\Test\\White.bmp", 8, 8, 0xFFFFFF);
        OpenWindow();
        // Capture makes Shown() return the pixels of the frame just presented.
        Graphics().SetFrameCapture(true);
    }
    // One pass of the window loop: a batch of events (none), then the frame.
    bool Frame() {
        Engine().BeginInputEvents();
        return Engine().RenderFrame();
    }
    const std::vector<uint32_t>& Shown() { return Graphics().CapturedFrame(); }
};

TEST_F(EngineTest, NormalStartAndEndLeaveTheExpectedLogs) {
    // Destroying the window shuts the engine down and finishes its logs. The regex accepts any
    // reported memory amount, and a normal run leaves the input and audio logs empty.
    window.reset();
    const std::string graphicsLog = ReadWorkingFile("CDirectGraphics8 Log.txt");
    const std::regex expected(
        "CreateWindowDisplayMode\\(\\): Attempting Screen Mode\\.\\.\\.\n"
        " Width: 800 Height: 600 Format: D3DFMT_A8R8G8B8\n"
        "Obtained screen mode!\n"
        "Available video memory amount: [0-9]+\n"
        "\n\nEND\n");
    EXPECT_TRUE(std::regex_match(graphicsLog, expected)) << graphicsLog;
    EXPECT_EQ(ReadWorkingFile("CDirectInput8 Log.txt"), "");
    EXPECT_EQ(ReadWorkingFile("CDirectAudio8 Log.txt"), "");
}

TEST_F(EngineTest, RenderListHoldsTwentyFiveScreens) {
    std::vector<std::unique_ptr<ColorLayer>> layers;
    // Twenty-six layers: one more than the list can hold.
    for (int i = 0; i < 26; ++i) layers.push_back(std::make_unique<ColorLayer>("s", 0, nullptr));
    for (int i = 0; i < 25; ++i) EXPECT_TRUE(Engine().AddToRenderList(layers[i].get()));
    EXPECT_EQ(Engine().slotCount, 25);
    // A refused screen still gets the devices.
    EXPECT_FALSE(Engine().AddToRenderList(layers[25].get()));
    EXPECT_EQ(layers[25]->graphics, Engine().graphics.get());
    EXPECT_EQ(layers[25]->mouse, Engine().mouse.get());
    EXPECT_EQ(layers[25]->Font(), Engine().font.get());
    EXPECT_EQ(Engine().slotCount, 25);

    // Removing a layer that was never listed fails, and so does removing one a second time.
    EXPECT_FALSE(Engine().RemoveFromRenderList(layers[25].get()));
    EXPECT_TRUE(Engine().RemoveFromRenderList(layers[7].get()));
    EXPECT_FALSE(Engine().RemoveFromRenderList(layers[7].get()));
    EXPECT_EQ(Engine().slotCount, 24);
    // The freed slot is the lowest empty one.
    EXPECT_TRUE(Engine().AddToRenderList(layers[25].get()));
    // Slot 7, freed above, is the lowest empty slot, so the refused layer now takes it.
    EXPECT_EQ(Engine().renderSlots[7], layers[25].get());
}

TEST_F(EngineTest, AListEntryLendsTheDevicesAndHoldsItsPlaceUntilItGoes) {
    ColorLayer first("first", 0, nullptr), second("second", 0, nullptr);
    {
        CRenderListEntry entry(Engine(), first);
        EXPECT_TRUE(entry.IsListed());
        EXPECT_EQ(Engine().renderSlots[0], &first);
        EXPECT_EQ(first.graphics, Engine().graphics.get());
        EXPECT_EQ(first.audio, Engine().audio.get());
        EXPECT_EQ(first.keyboard, Engine().keyboard.get());
        EXPECT_EQ(first.Font(), Engine().font.get());
        CRenderListEntry other(Engine(), second);
        EXPECT_EQ(Engine().renderSlots[1], &second);
    }
    EXPECT_EQ(Engine().slotCount, 0);
    EXPECT_EQ(Engine().renderSlots[0], nullptr);
    // Leaving the list does not take back the devices lent to the layer.
    EXPECT_EQ(first.graphics, Engine().graphics.get());  // what was lent stays lent
}

TEST_F(EngineTest, AListEntryResetOrAssignedOverLeavesOnceAndAMovedOneKeepsThePlace) {
    ColorLayer first("first", 0, nullptr), second("second", 0, nullptr);
    CRenderListEntry entry(Engine(), first);
    entry.Reset();
    EXPECT_FALSE(entry.IsListed());
    EXPECT_EQ(Engine().slotCount, 0);
    // A second reset leaves nothing: the layer's later place (held elsewhere) stays.
    CRenderListEntry later(Engine(), first);
    // The entry was already reset, so this second Reset must leave alone the listing that later
    // made in slot 0.
    entry.Reset();
    EXPECT_EQ(Engine().renderSlots[0], &first);

    // Moved, the place goes with it; the moved-from entry gives up nothing when it goes.
    {
        CRenderListEntry moved(std::move(later));
        EXPECT_TRUE(moved.IsListed());
        EXPECT_FALSE(later.IsListed());
        // Assigning over the moved-from entry removes nothing, so slot 0 stays with the moved
        // entry until it leaves scope.
        later = CRenderListEntry();
        EXPECT_EQ(Engine().renderSlots[0], &first);
    }
    EXPECT_EQ(Engine().slotCount, 0);

    // Assigned over, an entry leaves the place it held and takes the other's.
    entry = CRenderListEntry(Engine(), first);
    // The temporary lists second in slot 1 before entry gives up slot 0 from the line above. That
    // leaves second in slot 1, slot 0 empty and a count of 1.
    entry = CRenderListEntry(Engine(), second);
    EXPECT_EQ(Engine().slotCount, 1);
    EXPECT_EQ(Engine().renderSlots[1], &second);
    EXPECT_EQ(Engine().renderSlots[0], nullptr);
}

TEST_F(EngineTest, AListEntryRefusedByAFullListLendsTheDevicesButTakesNoPlaceAway) {
    std::vector<std::unique_ptr<ColorLayer>> layers;
    std::vector<CRenderListEntry> entries;
    for (int i = 0; i < 25; ++i) {
        layers.push_back(std::make_unique<ColorLayer>("s", 0, nullptr));
        entries.emplace_back(Engine(), *layers.back());
    }
    ColorLayer late("late", 0, nullptr);
    {
        // The list is full with 25 entries, so this entry is refused but still lends the devices.
        CRenderListEntry refused(Engine(), late);
        EXPECT_FALSE(refused.IsListed());
        EXPECT_EQ(late.graphics, Engine().graphics.get());
        // A layer already listed through another entry: refused, its going must not free that place.
        CRenderListEntry again(Engine(), *layers[0]);
        EXPECT_FALSE(again.IsListed());
    }
    EXPECT_EQ(Engine().slotCount, 25);
    EXPECT_EQ(Engine().renderSlots[0], layers[0].get());
    // Destroying the 25 entries frees every slot, taking the count from 25 to 0.
    entries.clear();
    EXPECT_EQ(Engine().slotCount, 0);
}

TEST_F(EngineTest, LayersAreDrawnBackToFrontAndSlotsInOrder) {
    struct Case {
        int32_t firstLayer, secondLayer;  // the first screen takes the lower slot
        const char* order;
        uint32_t shown;
    };
    // A higher layer number is drawn earlier, further back: layer 25 goes before layer 1. Within
    // one layer, the lower slot is drawn first.
    const Case cases[] = {
        {3, 3, "first second", 0x0000FF},  // same layer: slot order, the later one covers
        {0, 5, "second first", 0xFF0000},  // layer 0 is in front whatever the slot
        {25, 1, "first second", 0x0000FF},
    };
    for (const Case& c : cases) {
        std::vector<std::string> order;
        ColorLayer first("first", c.firstLayer, &order, 0xFF0000);
        ColorLayer second("second", c.secondLayer, &order, 0x0000FF);
        Engine().AddToRenderList(&first);
        Engine().AddToRenderList(&second);
        ASSERT_TRUE(Frame());
        std::string joined = order.empty() ? "" : order[0];
        for (size_t i = 1; i < order.size(); ++i) joined += " " + order[i];
        EXPECT_EQ(joined, c.order);
        // The centre pixel shows which full-screen colour was drawn last.
        EXPECT_TRUE(ColorNear(PixelAt(Shown(), 400, 300), c.shown)) << c.order;
        Engine().RemoveFromRenderList(&first);
        Engine().RemoveFromRenderList(&second);
    }
}

TEST_F(EngineTest, InactiveScreensAndLayersOutOfRangeAreNeverUpdated) {
    std::vector<std::string> order;
    // Layers 26 and -1 lie outside the range the engine updates; the cases above show 0 and 25 are
    // inside it.
    ColorLayer tooHigh("high", 26, &order), negative("negative", -1, &order), idle("idle", 2, &order),
        shown("shown", 2, &order);
    idle.Deactivate();
    for (ColorLayer* layer : {&tooHigh, &negative, &idle, &shown}) Engine().AddToRenderList(layer);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(order, std::vector<std::string>{"shown"});
}

TEST_F(EngineTest, AScreenThatAsksToCloseEndsTheFrameThere) {
    std::vector<std::string> order;
    // back (layer 9) runs first, then closing (layer 5) returns false, so front (layer 0) never
    // runs.
    ColorLayer back("back", 9, &order, 0x0000FF), closing("closing", 5, &order), front("front", 0, &order, 0xFF0000);
    closing.result = false;
    for (ColorLayer* layer : {&front, &closing, &back}) Engine().AddToRenderList(layer);
    Engine().mouse->x = 400, Engine().mouse->y = 300;
    EXPECT_FALSE(Frame());
    EXPECT_EQ(order, (std::vector<std::string>{"back", "closing"}));
    // Presented as far as drawn: no front layer and no cursor.
    EXPECT_TRUE(ColorNear(PixelAt(Shown(), 405, 305), 0x0000FF));
}

TEST_F(EngineTest, CursorIsDrawnOnTopAtTheMousePosition) {
    ColorLayer cover("cover", 0, nullptr, 0xFFFFFF);
    Engine().AddToRenderList(&cover);
    Engine().mouse->AddMotion(100, 50);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(std::make_pair(Engine().mouse->x, Engine().mouse->y), std::make_pair(100, 50));
    // The cursor's top-left corner sits at the mouse position: green from (100, 50) to (114, 64),
    // white at (115, 65) and (99, 49).
    EXPECT_TRUE(ColorNear(PixelAt(Shown(), 100, 50), 0x00FF00));
    EXPECT_TRUE(ColorNear(PixelAt(Shown(), 114, 64), 0x00FF00));
    EXPECT_TRUE(ColorNear(PixelAt(Shown(), 115, 65), 0xFFFFFF));
    EXPECT_TRUE(ColorNear(PixelAt(Shown(), 99, 49), 0xFFFFFF));

    Engine().HideCursor();
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(ColorNear(PixelAt(Shown(), 105, 55), 0xFFFFFF));
    Engine().ShowCursor();

    // Clamped to (800, 600): the cursor then lies just outside the visible area.
    Engine().mouse->AddMotion(5000, 5000);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(std::make_pair(Engine().mouse->x, Engine().mouse->y), std::make_pair(800, 600));
    EXPECT_TRUE(ColorNear(PixelAt(Shown(), 799, 599), 0xFFFFFF));
}

TEST_F(EngineTest, HoldingF1FlipsTheFrameRateEveryFrameAndATapOnce) {
    CKeyboard& keyboard = *Engine().keyboard;
    keyboard.SetKeyHeld(kKeyF1, true);
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        Frame();
        shown.push_back(Engine().fpsShown);
    }
    // Each frame with F1 held flips fpsShown, and a frame after release leaves it as it was.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    keyboard.SetKeyHeld(kKeyF1, false);
    Frame();
    EXPECT_TRUE(Engine().fpsShown);

    // A tap between two polls still counts, once.
    Engine().BeginInputEvents();
    keyboard.SetKeyHeld(kKeyF1, true);
    keyboard.SetKeyHeld(kKeyF1, false);
    Engine().RenderFrame();
    EXPECT_FALSE(Engine().fpsShown);
    Frame();
    EXPECT_FALSE(Engine().fpsShown);
}

TEST_F(EngineTest, FrameRateTextIsWhiteInTheTopLeftCornerWhileShown) {
    std::vector<CDrawnText> drawn;
    Engine().font->RecordDrawnTexts(&drawn);
    Tick::Set(50000);
    const CRect corner{0, 0, 200, 50};
    struct Step {
        bool f1Held;
        uint32_t ms;
        std::vector<CDrawnText> texts;
    };
    const Step steps[] = {
        {false, 0, {}},                                      // hidden at the start
        {true, 16, {{"FPS: 2", corner, 0, 0xFFFFFFFF}}},     // the second frame within the first second
        {false, 16, {{"FPS: 3", corner, 0, 0xFFFFFFFF}}},    // shown until F1 comes again
        {false, 1000, {{"FPS: 2", corner, 0, 0xFFFFFFFF}}},  // 4 frames in 2033 ms
        {true, 16, {}},
    };
    int frame = 0;
    for (const Step& step : steps) {
        Tick::Advance(step.ms);
        Engine().keyboard->SetKeyHeld(kKeyF1, step.f1Held);
        drawn.clear();
        Frame();
        EXPECT_EQ(drawn, step.texts) << "frame " << ++frame;
    }
    // Recording is turned off so the font does not keep pointing at this test's local vector.
    Engine().font->RecordDrawnTexts(nullptr);
    Tick::Set(1000);
}

TEST_F(EngineTest, FrameRateIsTheAverageOverTheRun) {
    ASSERT_TRUE(Engine().font && Engine().font->HasFace()) << "no font found";
    // Draws the expected text alone, to compare with what the engine drew.
    auto expectedText = [&](const char* text) {
        Graphics().BeginFrame();
        Graphics().ClearScreen(0, 0, 0, 255);
        Engine().font->DrawTextA(text, -1, CRect{0, 0, 200, 50}, 0, 0xFFFFFFFF);
        std::vector<uint32_t> frame = ReadFrame();
        Graphics().EndFrame();
        return frame;
    };
    // Only the 200x50 corner is compared. More than 20 bright pixels are required so that two
    // empty corners never count as a match.
    auto sameTextArea = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int lit = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
                lit += (PixelAt(a, x, y) & 0xFF) > 128;
            }
        }
        return lit > 20;
    };
    Tick::Set(50000);
    Engine().HideCursor();  // it would cover the text at (0, 0)
    Engine().fpsShown = true;
    for (int i = 0; i < 3; ++i) Frame();
    // Within the first second the divisor is 1: the value is the number of frames.
    const std::vector<uint32_t> third = Shown();
    EXPECT_TRUE(sameTextArea(third, expectedText("FPS: 3")));
    // The check against "FPS: 4" shows the comparison can tell one digit from another.
    EXPECT_FALSE(sameTextArea(third, expectedText("FPS: 4")));
    Tick::Advance(3000);  // 4001 ms since the start: 4 frames / 4 s
    Frame();
    const std::vector<uint32_t> fourth = Shown();
    EXPECT_TRUE(sameTextArea(fourth, expectedText("FPS: 1")));
    Tick::Set(1000);
}

}  // namespace
