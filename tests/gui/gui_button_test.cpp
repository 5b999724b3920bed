// Buttons, banners and the container's dispatch and drawing of them.
#include <gtest/gtest.h>

#include "core/tick.h"
#include "gui/gui_container.h"
#include "tests/support/gui/widget_fixture.h"

namespace {

// Yellow serves as the banner's "on" picture, blue as its "off" picture.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellowPicture = 0xFFFF00;
constexpr const char* kClick = "Sounds\\Click.wav";

class ButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (auto [name, rgb] :
             {std::pair{"Red", kRed}, {"Green", kGreen}, {"Blue", kBlue}, {"Yellow", kYellowPicture}}) {
            WriteSolidPicture(std::string("Graphics\\Test\\") + name + ".bmp", 40, 40, rgb);
        }
        WriteSound(kClick);
    }
    std::unique_ptr<CSprite> Picture(const char* colour) {
        return WidgetTest::Picture(std::string("Graphics\\Test\\") + colour + ".bmp", 40, 40);
    }
    CGuiButton* AddButton(int32_t left, int32_t top, int32_t right, int32_t bottom, bool withSound = true,
                          const char* normal = "Red", const char* pushed = "Green") {
        // Passing withSound false gives the button no sound, so it presses silently.
        return container.AddButton(std::make_unique<CGuiButton>(
            left, top, right, bottom, Picture(normal), Picture(pushed), withSound ? LoadSound(kClick) : nullptr));
    }
    CGuiBanner* AddBanner(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* off = "Blue",
                          const char* on = "Yellow") {
        return container.AddBanner(
            std::make_unique<CGuiBanner>(left, top, right, bottom, Picture(off), Picture(on), LoadSound(kClick)));
    }
};

TEST_F(ButtonTest, HitTestsAreStrictOnEveryEdgeAndRelativeToTheContainer) {
    // Local (10, 10)-(50, 40) is the window's (160, 30)-(200, 60).
    struct Case {
        int32_t x, y;
        bool pressed;
    };
    // The container sits at (150, 20) in the window. Points on any edge miss and points one pixel
    // inside hit, for the button and the banner alike.
    const Case cases[] = {
        {160, 45, false}, {161, 45, true},   // left edge, one pixel inside
        {199, 45, true},  {200, 45, false},  // right edge
        {180, 30, false}, {180, 31, true},   // top edge
        {180, 59, true},  {180, 60, false},  // bottom edge
        {10, 10, false},                     // the local rectangle's own numbers, in the window
    };
    for (const Case& c : cases) {
        container.ClearWidgets();
        CGuiButton* button = AddButton(10, 10, 50, 40);
        CGuiBanner* banner = AddBanner(10, 10, 50, 40);
        DispatchHeldAt(c.x, c.y);
        EXPECT_EQ(button->pressed, c.pressed ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(banner->IsOn(), c.pressed) << c.x << "," << c.y;
        // Releasing between cases lets each case start from a fresh press; ClearWidgets rebuilds
        // both widgets each time.
        DispatchReleased();
    }
}

TEST_F(ButtonTest, OneClickReachesEveryWidgetUnderIt) {
    CGuiButton* first = AddButton(0, 0, 100, 100);
    CGuiButton* second = AddButton(50, 50, 150, 150);
    CGuiButton* elsewhere = AddButton(200, 0, 250, 40);
    CGuiBanner* banner = AddBanner(60, 60, 80, 80);
    CGuiInputBox* box =
        container.AddInputBox(std::make_unique<CGuiInputBox>(55, 55, 90, 90, 55, 55, 90, 90, nullptr, "Player"));
    // Window (220, 90) is local (70, 70). That point is inside first, second, the banner and the
    // box (55..90), but not elsewhere, whose x range is 200..250.
    DispatchHeldAt(150 + 70, 20 + 70);
    EXPECT_EQ(first->pressed, 1);
    EXPECT_EQ(second->pressed, 1);
    EXPECT_EQ(elsewhere->pressed, 0);
    EXPECT_TRUE(banner->IsOn());
    EXPECT_EQ(box->focused, 1);
    EXPECT_EQ(PlayingCount(first->sound.get()), 1);
    EXPECT_EQ(PlayingCount(second->sound.get()), 1);
}

TEST_F(ButtonTest, HeldButtonLatchesAndPlaysItsSoundOnceUntilTheScreenReleasesIt) {
    CGuiButton* button = AddButton(10, 10, 50, 40);
    CGuiButton* silent = AddButton(60, 10, 100, 40, /*withSound=*/false);
    // Five held frames 400 ms apart: the button latches at the first and plays its sound only
    // once.
    for (int frame = 0; frame < 5; ++frame) {
        DispatchHeldAt(150 + 20, 20 + 20);
        Tick::Advance(400);
    }
    EXPECT_EQ(button->pressed, 1);
    EXPECT_EQ(PlayingCount(button->sound.get()), 1);
    // Moving onto a button with the mouse button already held presses it: no press edge needed.
    DispatchHeldAt(150 + 80, 20 + 20);
    EXPECT_EQ(silent->pressed, 1);

    DispatchReleased();
    EXPECT_EQ(button->pressed, 1);  // nothing but the screen clears it
    // The test plays the screen's part here by clearing pressed. The next held frame presses the
    // button again and plays its sound a second time.
    button->pressed = false;
    DispatchHeldAt(150 + 20, 20 + 20);
    EXPECT_EQ(button->pressed, 1);
    EXPECT_EQ(PlayingCount(button->sound.get()), 2);
}

TEST_F(ButtonTest, HeldBannerTogglesEvery300Milliseconds) {
    CGuiBanner* banner = AddBanner(10, 10, 50, 40);
    struct Step {
        uint32_t at;  // ms after the first click
        bool on;
        int sounds;
    };
    // The first press turns the banner on. Holding it flips the banner every full 300 ms (off at
    // 300, on at 600, off at 900), and 299 is still too soon. Each flip plays the sound once.
    const Step steps[] = {{0, true, 1},    {100, true, 1}, {299, true, 1}, {300, false, 2},
                          {450, false, 2}, {600, true, 3}, {900, false, 4}};
    const uint32_t start = Tick::Now();
    for (const Step& step : steps) {
        Tick::Set(start + step.at);
        DispatchHeldAt(150 + 20, 20 + 20);
        EXPECT_EQ(banner->IsOn(), step.on) << step.at;
        EXPECT_EQ(PlayingCount(banner->sound.get()), step.sounds) << step.at;
    }
    // A quick second click within 300 ms of a change is ignored just the same.
    DispatchReleased();
    // The last change was at 900, so a press at 1000 is only 100 ms later and is ignored. At 1200
    // the full 300 ms has passed, so the banner turns on.
    Tick::Set(start + 1000);
    DispatchHeldAt(150 + 20, 20 + 20);
    EXPECT_FALSE(banner->IsOn());
    Tick::Set(start + 1200);
    DispatchHeldAt(150 + 20, 20 + 20);
    EXPECT_TRUE(banner->IsOn());
}

TEST_F(ButtonTest, BannerDelayHoldsLateInTheTickCountAndAcrossItsWrap) {
    CGuiBanner* banner = AddBanner(10, 10, 50, 40);
    // First a banner never toggled, with the count past 2^31; then a delay that runs over 2^32.
    for (const uint32_t start : {0x80000000u, 0xFFFFFF00u}) {
        const bool wasOn = banner->IsOn();
        // Expected states are relative to whatever the previous start left, since the banner is
        // never reset.
        const std::pair<uint32_t, bool> steps[] = {{0, !wasOn}, {100, !wasOn}, {299, !wasOn}, {300, wasOn}};
        for (auto [at, on] : steps) {
            Tick::Set(start + at);
            DispatchHeldAt(150 + 20, 20 + 20);
            EXPECT_EQ(banner->IsOn(), on) << std::hex << start << " + " << std::dec << at;
        }
    }
}

TEST_F(ButtonTest, DrawingShowsTheStatePictureAndLayersKindsAndAges) {
    // Two overlapping buttons: the one added first lies on top. A banner over both lies above
    // every button whatever the order of adding.
    CGuiBanner* banner = AddBanner(70, 0, 110, 40, "Blue", "Yellow");
    CGuiButton* older = AddButton(0, 0, 40, 40, true, "Red", "Green");
    AddButton(20, 0, 60, 40, true, "Green", "Red");
    auto frame = DrawnWidgets();
    EXPECT_TRUE(ColorNear(PixelAt(frame, 150 + 10, 20 + 20), kRed));    // older alone
    EXPECT_TRUE(ColorNear(PixelAt(frame, 150 + 30, 20 + 20), kRed));    // older over newer
    EXPECT_TRUE(ColorNear(PixelAt(frame, 150 + 50, 20 + 20), kGreen));  // newer alone
    EXPECT_TRUE(ColorNear(PixelAt(frame, 150 + 90, 20 + 20), kBlue));   // banner, off

    older->pressed = true;
    banner->SetOn(true);
    frame = DrawnWidgets();
    EXPECT_TRUE(ColorNear(PixelAt(frame, 150 + 10, 20 + 20), kGreen));  // pushed picture
    EXPECT_TRUE(ColorNear(PixelAt(frame, 150 + 90, 20 + 20), kYellowPicture));
    // Window x 280 is past the banner's right edge at 260, so only the black background shows
    // there.
    EXPECT_TRUE(ColorNear(PixelAt(frame, 150 + 130, 20 + 20), 0x000000));
}

TEST_F(ButtonTest, InactiveContainerTakesNoInputAndDrawsNothing) {
    CGuiButton* button = AddButton(10, 10, 50, 40);
    CGuiInputBox* box =
        container.AddInputBox(std::make_unique<CGuiInputBox>(5, 5, 60, 50, 5, 5, 60, 50, nullptr, nullptr));
    box->focused = true;
    // 0x80 marks A as held, so a focused box takes an "a" once input is dispatched.
    Engine().keyboard->keyState[kKeyA] = 0x80;
    container.Deactivate();
    // Both operations refuse by themselves, as a screen's own Update calls them directly.
    DispatchHeldAt(150 + 20, 20 + 20);
    EXPECT_EQ(button->pressed, 0);
    EXPECT_EQ(box->text, "");
    EXPECT_TRUE(ColorNear(PixelAt(DrawnWidgets(), 150 + 20, 20 + 20), 0x000000));

    container.Activate();
    EXPECT_TRUE(container.Update());
    // Update dispatches the mouse and key state left held above, so the button is pressed and the
    // box takes the "a".
    EXPECT_EQ(button->pressed, 1);
    EXPECT_EQ(box->text, "a");
    EXPECT_TRUE(ColorNear(PixelAt(DrawnWidgets(), 150 + 20, 20 + 20), kGreen));
}

TEST_F(ButtonTest, ClearingTheListsDestroysEveryWidget) {
    AddButton(0, 0, 10, 10);
    AddBanner(0, 0, 10, 10);
    container.AddInputBox(std::make_unique<CGuiInputBox>(0, 0, 10, 10, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(container.buttons.Count(), 1u);
    EXPECT_EQ(container.banners.Count(), 1u);
    EXPECT_EQ(container.inputBoxes.Count(), 1u);
    // Unload returns true and destroys the widgets of all three lists.
    EXPECT_TRUE(container.Unload());
    EXPECT_EQ(container.buttons.Count() + container.banners.Count() + container.inputBoxes.Count(), 0u);
    int visited = 0;
    container.buttons.ForEach([&](CGuiButton&) { ++visited; });
    EXPECT_EQ(visited, 0);
}

TEST(WidgetList, WalksNewestFirstAndStopsAtAnEmptyEntry) {
    CWidgetList<int> list;
    list.Add(std::make_unique<int>(1));
    list.Add(nullptr);
    list.Add(std::make_unique<int>(2));
    list.Add(std::make_unique<int>(3));
    std::vector<int> seen;
    list.ForEach([&](int& value) { seen.push_back(value); });
    // The walk starts at the newest value, 3, then 2, and stops at the null entry before reaching
    // 1. Count still includes the null entry, giving 4.
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
    EXPECT_EQ(list.Count(), 4u);
}

}  // namespace
