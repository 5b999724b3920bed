// The main menu: the title on its first load (cursor hidden, drums held back, no input), Escape,
// later loads without title, and the pictures of the menu state.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/tick.h"
#include "platform/engine.h"
#include "tests/support/app/game_flow_fixture.h"

namespace {

// Solid colours written into the menu's pictures, so one sampled pixel shows which picture was
// drawn there.
constexpr uint32_t kBackground = 0x204060, kBlueBanner = 0x0000C0, kGreenBanner = 0x00C000;

// Each test starts with a solid background, the Free Play banner's two pictures and three sounds;
// nothing else under Graphics or Sounds is written.
class MainMenuTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        WriteSolidPicture("Graphics\\Gui\\Main Background.bmp", 800, 600, kBackground);
        WriteSolidPicture("Graphics\\Gui\\Banner Blue Free Play.bmp", 255, 127, kBlueBanner);
        WriteSolidPicture("Graphics\\Gui\\Banner Green Free Play.bmp", 255, 127, kGreenBanner);
        WriteSound("Sounds\\Drums.wav");
        WriteSound("Sounds\\Incoming.wav");
        WriteSound("Sounds\\check.wav");
    }
    // Dereferences the manager's main menu, so only valid while a main menu exists.
    CMainMenuScreen& Menu() { return *Manager().MainMenu(); }
    bool DrumsPlaying() { return PlayingCount(Menu().DrumSound()) > 0; }
    std::vector<uint32_t> LastFrame() { return Graphics().CapturedFrame(); }
};

TEST_F(MainMenuTest, FirstLoadPlaysTheTitleForSixSecondsOnBlackThenTheMenu) {
    OpenGame(/*skipTitle=*/false);
    Graphics().SetFrameCapture(true);
    // Later steps set the clock from this moment, so each time below is measured from the load.
    const uint32_t loaded = Tick::Now();
    EXPECT_TRUE(Menu().IsTitlePlaying());
    EXPECT_TRUE(run.menu.titlePlayed);
    EXPECT_FALSE(Engine().cursorVisible);
    EXPECT_FALSE(DrumsPlaying());

    // Banners take no clicks while the title plays.
    HoldMouse(390, 377);
    // 5999 is the last millisecond before the six seconds end; at each time the corner pixel is
    // still black and the held banner stays off.
    for (uint32_t at : {0u, 1000u, 3000u, 5999u}) {
        Tick::Set(loaded + at);
        ASSERT_TRUE(Step());
        EXPECT_TRUE(Menu().IsTitlePlaying()) << at;
        EXPECT_TRUE(ColorNear(PixelAt(LastFrame(), 10, 10), 0)) << at;
        EXPECT_FALSE(Menu().freePlayBanner->IsOn()) << at;
    }
    ReleaseMouse();
    // Releasing over the banner while the title played opened no screen.
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);

    // At exactly 6000 ms the title ends and the drums and cursor come back on the same step.
    Tick::Set(loaded + 6000);
    ASSERT_TRUE(Step());
    EXPECT_FALSE(Menu().IsTitlePlaying());
    EXPECT_TRUE(DrumsPlaying());
    EXPECT_TRUE(Engine().cursorVisible);
    // The checked frame is one drawn a step after the title ended: background in the corner, blue
    // banner at its centre.
    ASSERT_TRUE(Step());
    const auto frame = LastFrame();
    EXPECT_TRUE(ColorNear(PixelAt(frame, 10, 10), kBackground));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 400, 320), kBlueBanner));
}

TEST_F(MainMenuTest, EscapeEndsTheTitleAtOnceAndStartsTheDrums) {
    OpenGame(/*skipTitle=*/false);
    ASSERT_TRUE(StepAfter(1000));
    HoldKey(kKeyEscape);
    // Escape held for one 16 ms step, about a second into the title.
    ASSERT_TRUE(StepAfter(16));
    ReleaseKey(kKeyEscape);
    EXPECT_FALSE(Menu().IsTitlePlaying());
    EXPECT_FALSE(run.title.phaseTwoStarted) << "the incoming sound never started";
    EXPECT_TRUE(DrumsPlaying());
    EXPECT_TRUE(Engine().cursorVisible);

    // The menu takes clicks from the next frame on.
    HoldMouse(390, 377);
    // The held mouse turns the banner on within the next step.
    ASSERT_TRUE(StepAfter(16));
    EXPECT_TRUE(Menu().freePlayBanner->IsOn());
}

TEST_F(MainMenuTest, LaterLoadsGoStraightToTheMenuWithTheDrums) {
    OpenGame(/*skipTitle=*/false);
    ASSERT_TRUE(StepAfter(CMainMenuScreen::kTitleMs));
    ASSERT_FALSE(Menu().IsTitlePlaying());

    // The run already records its title as played, so this second menu loads straight into the
    // menu.
    CMainMenuScreen second(&Engine(), run);  // a later menu of the same run
    ASSERT_TRUE(second.Load());
    EXPECT_FALSE(second.IsTitlePlaying());
    EXPECT_EQ(PlayingCount(second.DrumSound()), 1);
    EXPECT_TRUE(Engine().cursorVisible);
    EXPECT_EQ(second.layer, CMainMenuScreen::kLayer);
    EXPECT_EQ(second.MenuRequest(), kScreenNone);
    // Unloading lets the banners go: the pointer is cleared and the list is empty.
    EXPECT_TRUE(second.Unload());
    EXPECT_EQ(second.freePlayBanner, nullptr);
    EXPECT_EQ(second.banners.Count(), 0u);
}

TEST_F(MainMenuTest, TurnedOnBannerShowsItsGreenPictureAndEachBannerHasItsOwnSound) {
    OpenGame(/*skipTitle=*/true);
    Graphics().SetFrameCapture(true);
    EXPECT_EQ(Menu().banners.Count(), 6u);
    HoldMouse(390, 377);
    ASSERT_TRUE(Step());
    ReleaseMouse();
    // Held for one step, released, then one more step: the centre now shows the green picture.
    ASSERT_TRUE(StepAfter(16));
    EXPECT_TRUE(ColorNear(PixelAt(LastFrame(), 400, 320), kGreenBanner));
    EXPECT_EQ(PlayingCount(Menu().freePlayBanner->sound.get()), 1);
    EXPECT_EQ(PlayingCount(Menu().optionsBanner->sound.get()), 0);
    EXPECT_NE(Menu().freePlayBanner->sound.get(), Menu().optionsBanner->sound.get());
}

TEST_F(MainMenuTest, MissingPicturesAndSoundsLeaveAWorkingMenu) {
    // Nothing under Graphics\ or Sounds\ at all.
    std::filesystem::remove_all(folder + "Graphics");
    std::filesystem::remove_all(folder + "Sounds");
    OpenGame(/*skipTitle=*/false);
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(StepAfter(2500));
    EXPECT_FALSE(Menu().IsTitlePlaying());
    HoldMouse(635, 524);  // Exit
    ASSERT_TRUE(StepAfter(16));
    // A false step means the run has ended after the Exit click.
    EXPECT_FALSE(StepAfter(16));
}

}  // namespace
