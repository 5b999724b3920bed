// The screen base: what every screen's Load and Unload do around the concrete screen's own part,
// and that a screen leaves the engine's render list however it goes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "screens/main_menu_screen.h"
#include "screens/match_screen.h"
#include "screens/options_screen.h"
#include "screens/tournament_screen.h"
#include "tests/support/screens/screens_fixture.h"

namespace {

// A screen that records what its own part of Load found and adds one widget there.
class CProbeScreen : public CScreen {
public:
    CProbeScreen(CEngine* probeEngine, const CScreenPlace& probePlace) : CScreen(probeEngine, probePlace) {}
    bool Update() override { return true; }

    // Set when the render list already holds this screen while LoadContents runs, which shows that
    // the base registers the screen before the concrete part.
    bool listedOnLoad = false;
    bool devicesOnLoad = false;
    int unloads = 0;

protected:
    void LoadContents() override {
        for (const CRenderLayer* slot : engine->renderSlots) listedOnLoad |= slot == this;
        // True only if all four device pointers and Font() are non-null at that point.
        devicesOnLoad = graphics && audio && mouse && keyboard && Font();
        // This one button lets the tests check that the base Unload drops widgets that the
        // concrete part added.
        AddButton(std::make_unique<CGuiButton>(0, 0, 10, 10, nullptr, nullptr, nullptr));
    }
    void UnloadContents() override { ++unloads; }
};

class ScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        run.menu.titlePlayed = true;
        OpenWindow();
    }
    // Compares pointers over all engine slots and returns true at the first match.
    bool InRenderList(const CRenderLayer* layer) {
        for (const CRenderLayer* slot : Engine().renderSlots)
            if (slot == layer) return true;
        return false;
    }
};

// The place is read as left, top, right, bottom and then layer 7, as the checks below show.
TEST_F(ScreenTest, LoadShowsTheScreenAtItsPlaceBeforeItsOwnPartRuns) {
    CProbeScreen screen(&Engine(), {10, 20, 300, 400, 7});
    screen.SetNextId(kScreenOptions);
    ASSERT_TRUE(screen.Load());
    EXPECT_TRUE(screen.listedOnLoad);
    EXPECT_TRUE(screen.devicesOnLoad);
    // Load clears the next id that was set before it.
    EXPECT_EQ(screen.GetNextId(), kScreenNone);
    EXPECT_EQ(screen.active, 1);
    EXPECT_EQ(screen.layer, 7);
    EXPECT_EQ((std::array{screen.left, screen.top, screen.right, screen.bottom}), (std::array{10, 20, 300, 400}));
    EXPECT_EQ(screen.buttons.Count(), 1u);
}

TEST_F(ScreenTest, UnloadRunsItsOwnPartThenDropsTheWidgetsAndLeavesTheRenderList) {
    CProbeScreen screen(&Engine(), kPanelPlace);
    screen.Load();
    ASSERT_TRUE(screen.Unload());
    EXPECT_EQ(screen.unloads, 1);
    EXPECT_EQ(screen.buttons.Count(), 0u);
    EXPECT_FALSE(InRenderList(&screen));
    // No slot stays taken, so the count drops back to zero.
    EXPECT_EQ(Engine().slotCount, 0);
    // Loaded again, it takes the first free slot.
    screen.Load();
    // The freed first slot is reused instead of a later one.
    EXPECT_EQ(Engine().renderSlots[0], &screen);
}

TEST_F(ScreenTest, LoadingTwiceHoldsOnePlace) {
    CProbeScreen screen(&Engine(), kPanelPlace);
    screen.Load();
    // A second Load must not add a slot, so a single Unload empties the list.
    screen.Load();
    EXPECT_EQ(Engine().slotCount, 1);
    screen.Unload();
    EXPECT_EQ(Engine().slotCount, 0);
}

TEST_F(ScreenTest, AKeyWithoutAnEngineJoinsNoList) {
    // This screen has no engine and only an id. Both Load and Unload still return true, without
    // devices and without a slot.
    CScreen key;
    key.SetId(kScreenOptions);
    EXPECT_TRUE(key.Load());
    EXPECT_EQ(key.graphics, nullptr);
    EXPECT_EQ(Engine().slotCount, 0);
    EXPECT_TRUE(key.Unload());
}

// The manager's shutdown destroys the open screen without unloading it.
TEST_F(ScreenTest, EveryScreenDestroyedWhileLoadedLeavesTheRenderList) {
    // Each case pairs a label with a factory, so every concrete screen is built against the
    // fixture's engine and run.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CScreen>(CEngine*)> make;
    };
    const Case cases[] = {
        {"main menu", [this](CEngine* e) { return std::make_unique<CMainMenuScreen>(e, run); }},
        {"options panel", [this](CEngine* e) { return std::make_unique<COptionsScreen>(e, run); }},
        {"match screen", [this](CEngine* e) { return std::make_unique<CMatchScreen>(e, run); }},
        {"tournament screen", [this](CEngine* e) { return std::make_unique<CTournamentScreen>(e, run); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CScreen> screen = c.make(&Engine());
        screen->Load();
        EXPECT_TRUE(InRenderList(screen.get())) << c.name;
        // Destroying the screen without Unload must still free its slot, so the destructor has to
        // leave the list on its own.
        screen.reset();
        EXPECT_EQ(Engine().slotCount, 0) << c.name;
    }
}

}  // namespace
