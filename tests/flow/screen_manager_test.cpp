// The screen manager's flows, driven through the main menu's banners as a player would: panels
// opened and closed in the same pass, requests carried out in order, the main menu destroyed
// during a match, SwitchTo and RemoveScreen, and Exit closing the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tick.h"
#include "platform/engine.h"
#include "screens/match_setup.h"
#include "tests/support/app/game_flow_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// A registered panel that writes its loads, unloads and destruction into a journal; the screen
// base puts it in the render list and takes it out. It can ask for another screen when it loads or
// on its next Update.
class CJournalScreen : public CScreen {
public:
    CJournalScreen(CEngine* newEngine, Journal& newJournal, int32_t newAskOnLoad)
        : CScreen(newEngine, kPanelPlace), journal(newJournal), askOnLoad(newAskOnLoad) {}
    ~CJournalScreen() override {
        bool menuLoaded = false;
        for (const CRenderLayer* slot : engine->renderSlots)
            menuLoaded |= slot && slot->layer == CMainMenuScreen::kLayer;
        journal.push_back("destroy " + std::to_string(id) + (menuLoaded ? " before the menu" : ""));
    }
    bool Update() override {
        if (askOnUpdate) nextId = askOnUpdate;
        askOnUpdate = kScreenNone;
        return CGuiContainer::Update();
    }

    int32_t askOnUpdate = kScreenNone;

protected:
    void LoadContents() override {
        journal.push_back("load " + std::to_string(id));
        if (askOnLoad) nextId = askOnLoad;
    }
    void UnloadContents() override { journal.push_back("unload " + std::to_string(id)); }

private:
    Journal& journal;
    int32_t askOnLoad;
};

struct BannerPlace {
    int32_t x, y;
};
constexpr BannerPlace kTournament{170, 377}, kFreePlay{390, 377}, kTwoPlayer{610, 377}, kLoadGame{205, 524},
    kOptions{420, 524}, kExit{635, 524};

class ScreenManagerTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        OpenGame(/*skipTitle=*/true);
        // The manager's own screens give way to journal screens, so each test registers exactly
        // the screens it is about.
        for (int32_t id : {kScreenFreePlaySetup, kScreenTwoPlayerSetup, kScreenLoadGame, kScreenOptions, kScreenMatch,
                           kScreenTournamentMatch, kScreenTournamentSetup}) {
            CScreen key;
            key.SetId(id);
            Manager().RemoveScreen(&key);
        }
        ASSERT_EQ(Manager().ScreenCount(), 0u);
    }

    CJournalScreen* Register(int32_t id, int32_t askOnLoad = kScreenNone) {
        auto screen = std::make_unique<CJournalScreen>(&Engine(), journal, askOnLoad);
        CJournalScreen* registered = screen.get();
        screen->SetId(id);
        EXPECT_TRUE(Manager().AddScreen(std::move(screen)));
        return registered;
    }
    // Holds the left button on a banner for one idle pass, then lets go; the clock then moves on
    // past the banner's 300 ms.
    bool ClickBanner(BannerPlace banner) {
        HoldMouse(banner.x, banner.y);
        const bool running = Step();
        ReleaseMouse();
        Tick::Advance(CGuiBanner::kToggleDelayMs);
        return running;
    }
    bool InRenderList(const CGuiContainer* screen) {
        for (const CRenderLayer* slot : Engine().renderSlots) {
            if (slot == screen) return true;
        }
        return false;
    }
    CMainMenuScreen& Menu() { return *Manager().MainMenu(); }

    Journal journal;
};

TEST_F(ScreenManagerTest, StartsWithTheMenuLoadedOnLayerFiveAndNothingOpen) {
    ASSERT_NE(Manager().MainMenu(), nullptr);
    EXPECT_TRUE(InRenderList(&Menu()));
    EXPECT_EQ(Menu().layer, 5);
    EXPECT_EQ(Menu().active, 1);
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);
    EXPECT_EQ(Manager().ActiveScreen(), nullptr);
    EXPECT_TRUE(Step());
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);
}

TEST_F(ScreenManagerTest, BannerOpensItsPanelInTheSamePassAndClosesItWhenTurnedOff) {
    CJournalScreen* panel = Register(kScreenFreePlaySetup);
    ClickBanner(kFreePlay);
    EXPECT_TRUE(Menu().freePlayBanner->IsOn());
    EXPECT_EQ(Menu().MenuRequest(), kScreenFreePlaySetup);
    EXPECT_EQ(run.menu.menuSelection, CMainMenuScreen::kChoiceFreePlay);
    EXPECT_EQ(Manager().CurrentId(), kScreenFreePlaySetup);
    EXPECT_EQ(Manager().ActiveScreen(), panel);
    EXPECT_TRUE(InRenderList(panel));
    EXPECT_EQ(journal, (Journal{"load 2"}));

    Step();
    EXPECT_EQ(journal, (Journal{"load 2"}));  // an open panel stays as it is
    ClickBanner(kFreePlay);
    EXPECT_EQ(Menu().MenuRequest(), kScreenNone);
    EXPECT_EQ(run.menu.menuSelection, CMainMenuScreen::kChoiceNone);
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);
    EXPECT_FALSE(InRenderList(panel));
    EXPECT_EQ(journal, (Journal{"load 2", "unload 2"}));
}

TEST_F(ScreenManagerTest, HoldingTheButtonOnABannerOpensAndClosesItsPanelEvery300Milliseconds) {
    Register(kScreenFreePlaySetup);
    HoldMouse(kFreePlay.x, kFreePlay.y);
    const std::pair<uint32_t, int32_t> passes[] = {{0, 2}, {299, 2}, {300, 0}, {599, 0}, {600, 2}};
    const uint32_t start = Tick::Now();
    for (auto [at, open] : passes) {
        Tick::Set(start + at);
        Step();
        EXPECT_EQ(Manager().CurrentId(), open) << at;
    }
    EXPECT_EQ(journal, (Journal{"load 2", "unload 2", "load 2"}));
}

TEST_F(ScreenManagerTest, EachBannerAsksForItsOwnPanelAndReplacesTheOpenOne) {
    struct Case {
        BannerPlace banner;
        int32_t id;
        int32_t selection;
    };
    const Case cases[] = {
        {kFreePlay, kScreenFreePlaySetup, CMainMenuScreen::kChoiceFreePlay},
        {kOptions, kScreenOptions, CMainMenuScreen::kChoiceOptions},
        {kTournament, kScreenTournamentSetup, CMainMenuScreen::kChoiceTournament},
        {kTwoPlayer, kScreenTwoPlayerSetup, CMainMenuScreen::kChoiceTwoPlayer},
        {kLoadGame, kScreenLoadGame, CMainMenuScreen::kChoiceLoadGame},
        {kFreePlay, kScreenFreePlaySetup, CMainMenuScreen::kChoiceFreePlay},
    };
    for (const Case& c : cases) Register(c.id);
    int32_t open = kScreenNone;
    for (const Case& c : cases) {
        journal.clear();
        ClickBanner(c.banner);
        EXPECT_EQ(Manager().CurrentId(), c.id);
        EXPECT_EQ(run.menu.menuSelection, c.selection);
        Journal expected;
        if (open) expected.push_back("unload " + std::to_string(open));
        expected.push_back("load " + std::to_string(c.id));
        EXPECT_EQ(journal, expected) << c.id;
        open = c.id;
        // Only the chosen banner stays on.
        int on = 0;
        Menu().banners.ForEach([&](CGuiBanner& banner) { on += banner.IsOn(); });
        EXPECT_EQ(on, 1);
    }
    EXPECT_FALSE(Menu().loadGameBanner->IsOn());
    EXPECT_TRUE(Menu().freePlayBanner->IsOn());
}

TEST_F(ScreenManagerTest, RequestForAScreenNobodyRegisteredClosesTheOpenPanel) {
    Register(kScreenFreePlaySetup);
    ClickBanner(kFreePlay);
    ClickBanner(kTwoPlayer);  // no two-player panel registered
    EXPECT_EQ(Menu().MenuRequest(), kScreenTwoPlayerSetup);
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);
    EXPECT_EQ(Manager().ActiveScreen(), nullptr);
    Step();
    Step();
    EXPECT_EQ(journal, (Journal{"load 2", "unload 2"}));
}

TEST_F(ScreenManagerTest, BothRequestsOfOnePassAreCarriedOutTheMenusFirst) {
    Register(kScreenFreePlaySetup);
    Register(kScreenLoadGame);
    Register(kScreenOptions, /*askOnLoad=*/kScreenLoadGame);  // forwards at once
    ClickBanner(kFreePlay);
    ClickBanner(kOptions);
    EXPECT_EQ(journal, (Journal{"load 2", "unload 2", "load 5", "unload 5", "load 4"}));
    EXPECT_EQ(Manager().CurrentId(), kScreenLoadGame);
}

TEST_F(ScreenManagerTest, MatchRequestedFromAPanelDestroysTheMenuInTheSamePassAndTheMenuReturnsAfter) {
    CJournalScreen* panel = Register(kScreenFreePlaySetup);
    Register(kScreenTwoPlayerSetup);
    CJournalScreen* match = Register(kScreenMatch);
    ClickBanner(kFreePlay);
    run.matchSetup = std::make_unique<CMatchSetup>();
    panel->askOnUpdate = kScreenMatch;
    Step();
    EXPECT_EQ(journal, (Journal{"load 2", "unload 2", "load 6"}));
    EXPECT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(Manager().MainMenu(), nullptr);
    EXPECT_EQ(Engine().slotCount, 1);  // only the match screen
    Step();
    EXPECT_EQ(Manager().MainMenu(), nullptr);

    // Leaving the game asks for the two-player panel: it is open for exactly one pass, beside a
    // new main menu without title and with every banner off, which then closes it.
    journal.clear();
    match->askOnUpdate = kScreenTwoPlayerSetup;
    Step();
    EXPECT_EQ(journal, (Journal{"unload 6", "load 3"}));
    ASSERT_NE(Manager().MainMenu(), nullptr);
    EXPECT_FALSE(Menu().IsTitlePlaying());
    EXPECT_EQ(Menu().MenuRequest(), kScreenNone);
    Step();
    EXPECT_EQ(journal, (Journal{"unload 6", "load 3", "unload 3"}));
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);
    EXPECT_EQ(run.menu.menuSelection, CMainMenuScreen::kChoiceNone);
}

TEST_F(ScreenManagerTest, SwitchToTheCurrentIdentifierUnloadsAndLoadsItAgain) {
    Register(kScreenOptions);
    EXPECT_TRUE(Manager().SwitchTo(kScreenOptions));
    EXPECT_TRUE(Manager().SwitchTo(kScreenOptions));
    EXPECT_EQ(journal, (Journal{"load 5", "unload 5", "load 5"}));
    EXPECT_FALSE(Manager().SwitchTo(kScreenNone));
    EXPECT_EQ(journal.back(), "unload 5");
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);
}

TEST_F(ScreenManagerTest, NewestRegistrationIsFoundFirst) {
    CJournalScreen* older = Register(kScreenOptions);
    CJournalScreen* newer = Register(kScreenOptions);
    Manager().SwitchTo(kScreenOptions);
    EXPECT_EQ(Manager().ActiveScreen(), newer);
    Manager().SwitchTo(kScreenNone);
    CScreen key;
    key.SetId(kScreenOptions);
    EXPECT_TRUE(Manager().RemoveScreen(&key));
    Manager().SwitchTo(kScreenOptions);
    EXPECT_EQ(Manager().ActiveScreen(), older);
}

TEST_F(ScreenManagerTest, RemoveScreenLeavesTheActiveScreenAndIgnoresUnknownKeys) {
    Register(kScreenFreePlaySetup);
    Register(kScreenLoadGame);
    Manager().SwitchTo(kScreenFreePlaySetup);
    const uint32_t count = Manager().ScreenCount();
    journal.clear();

    EXPECT_FALSE(Manager().RemoveScreen(Manager().ActiveScreen()));
    EXPECT_EQ(Manager().ScreenCount(), count);
    CScreen unknown;
    unknown.SetId(9);
    EXPECT_TRUE(Manager().RemoveScreen(&unknown));
    EXPECT_EQ(Manager().ScreenCount(), count);
    EXPECT_TRUE(journal.empty());

    CScreen key;
    key.SetId(kScreenLoadGame);
    EXPECT_TRUE(Manager().RemoveScreen(&key));
    EXPECT_EQ(Manager().ScreenCount(), count - 1);
    EXPECT_EQ(journal, (Journal{"destroy 4 before the menu"}));
    EXPECT_FALSE(Manager().SwitchTo(kScreenLoadGame));
}

TEST_F(ScreenManagerTest, RemoveScreenRefusesAnyKeyCarryingTheActiveScreensIdentifier) {
    Register(kScreenFreePlaySetup);
    CJournalScreen* active = Register(kScreenLoadGame);
    Manager().SwitchTo(kScreenLoadGame);
    const uint32_t count = Manager().ScreenCount();
    journal.clear();

    // A key of its own, not the screen itself, naming the open screen.
    CScreen key;
    key.SetId(kScreenLoadGame);
    // Asserted: were it destroyed, the manager's pointer to the open screen would dangle.
    ASSERT_FALSE(Manager().RemoveScreen(&key));
    ASSERT_EQ(Manager().ScreenCount(), count);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Manager().ActiveScreen(), active);
    EXPECT_TRUE(InRenderList(active));
    // The screen is still the manager's to unload.
    Manager().SwitchTo(kScreenNone);
    EXPECT_EQ(journal, (Journal{"unload 4"}));
}

TEST_F(ScreenManagerTest, ShutdownUnloadsTheMenuBeforeTheScreensGo) {
    Register(kScreenFreePlaySetup);
    Register(kScreenOptions);
    ClickBanner(kFreePlay);
    journal.clear();
    window->Close();
    EXPECT_EQ(journal, (Journal{"destroy 5", "destroy 2"}));
}

TEST_F(ScreenManagerTest, ExitBannerClosesTheGameWhateverIsOpen) {
    Register(kScreenFreePlaySetup);
    ClickBanner(kFreePlay);
    EXPECT_TRUE(ClickBanner(kExit));  // turned on in this frame; the menu sees it in the next
    EXPECT_TRUE(Menu().exitBanner->IsOn());
    EXPECT_FALSE(Step());
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(journal, (Journal{"load 2", "destroy 2"}));
    const std::string log = ReadWorkingFile("CDirectGraphics8 Log.txt");
    EXPECT_EQ(log.substr(log.size() - 4), "END\n");
}

}  // namespace
