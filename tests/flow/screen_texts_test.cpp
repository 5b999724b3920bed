// Every text the game writes on the screen, read from the font's record of its draws: the menu
// panels' labels and boxes, the turn, win and promotion lines of a game, and the tournament's
// result lines, each with its exact characters, rectangle and colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/paths.h"
#include "saves/save_protocol.h"
#include "saves/saved_game.h"
#include "tests/support/app/game_flow_fixture.h"

namespace {

constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr CRect kStatusRect{25, 560, 300, 600};
constexpr CRect kPromptRect{25, 500, 775, 550};
constexpr CRect kResultRect{300, 200, 550, 400};
constexpr const char* kPrompt = "Press number to change pawn to...(1)Queen (2)Rook (3)Bishop (4)Horseman.";

CDrawnText Yellow(const std::string& text, CRect rect) { return {text, rect, 0, kYellow}; }
CDrawnText White(const std::string& text, CRect rect) { return {text, rect, 0, kWhite}; }
// A rectangle given relative to the menu panel, on the screen.
CRect OnPanel(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {left + kPanelLeft, top + kPanelTop, right + kPanelLeft, bottom + kPanelTop};
}

class ScreenTexts : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Engine().font->RecordDrawnTexts(&drawn);
    }
    void TearDown() override {
        if (window && window->Engine()) Engine().font->RecordDrawnTexts(nullptr);
        GameFlowTest::TearDown();
    }
    // The texts of the next frame, in the order they were drawn.
    std::vector<CDrawnText> NextFrameTexts() {
        drawn.clear();
        NextFrame();
        return drawn;
    }
    // A game between the Two Player panel's default names, both played by hand.
    void StartTwoPlayerGame() {
        Click(kTwoPlayerBanner);
        ASSERT_EQ(Manager().CurrentId(), kScreenTwoPlayerSetup);
        ClickPanel(kPlayButtonLeft + 60, 215);
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
        StepAfter(16);
    }
    std::string Name(uint8_t colour) { return PlayerOfColour(colour).name; }

    std::vector<CDrawnText> drawn;
};

}  // namespace

TEST_F(ScreenTexts, EachMenuPanelDrawsItsLabelsInYellowAndItsBoxesInWhite) {
    const std::string list = Paths::Resolve("Saves\\SavesList.csl");
    ASSERT_TRUE(Paths::CreateParentFolders(list));
    const std::filesystem::path saves = std::filesystem::path(list).parent_path();
    ASSERT_TRUE(ListSaveName(RealSaveFiles(), saves, "Older").Saved());
    ASSERT_TRUE(ListSaveName(RealSaveFiles(), saves, "Newer").Saved());
    EXPECT_TRUE(NextFrameTexts().empty());  // the bare menu writes nothing

    struct Case {
        const char* panel;
        MenuPoint banner;
        int32_t id;
        std::vector<CDrawnText> texts;
    };
    const Case cases[] = {
        {"Free Play",
         kFreePlayBanner,
         kScreenFreePlaySetup,
         {Yellow("Name:", OnPanel(160, 30, 223, 75)),
          Yellow("Choose where to challenge...", OnPanel(106, 75, 406, 125)),
          Yellow("... at what skill level? ", OnPanel(136, 170, 410, 220)),
          White("Player", OnPanel(227, 28, 348, 53))}},
        // The boxes are drawn newest first.
        {"Two Player",
         kTwoPlayerBanner,
         kScreenTwoPlayerSetup,
         {Yellow("Name ", OnPanel(42, 30, 106, 60)), Yellow("Name ", OnPanel(276, 30, 340, 60)),
          Yellow("Choose where to challenge...", OnPanel(106, 75, 406, 125)),
          White("Player2", OnPanel(342, 28, 463, 53)), White("Player1", OnPanel(109, 28, 230, 53))}},
        {"Tournament",
         kTournamentBanner,
         kScreenTournamentSetup,
         {Yellow("Name:", OnPanel(160, 30, 223, 75)), Yellow("... at what skill level? ", OnPanel(136, 170, 410, 220)),
          White("Player", OnPanel(227, 28, 348, 53))}},
        // No label: the saved names, the last saved on top and selected; a row's rectangle reaches
        // the row area's bottom plus the row's offset.
        {"Load Game",
         kLoadGameBanner,
         kScreenLoadGame,
         {Yellow("Newer", OnPanel(63, 70, 256, 200)), White("Older", OnPanel(63, 101, 256, 231))}},
        {"Options", kOptionsBanner, kScreenOptions, {Yellow("Mouse Sensitivity ", OnPanel(175, 40, 400, 70))}},
    };
    for (const Case& c : cases) {
        Click(c.banner);
        ASSERT_EQ(Manager().CurrentId(), c.id) << c.panel;
        // Every frame of the open panel writes the same.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(NextFrameTexts(), c.texts) << c.panel << ", frame " << frame;
        StepAfter(300);  // a banner takes a click every 300 ms: the same one closes the panel
        Click(c.banner);
        ASSERT_EQ(Manager().CurrentId(), kScreenNone) << c.panel;
        StepAfter(300);
    }
}

TEST_F(ScreenTexts, AGameWritesWhoseTurnItIsWhoWonOrThePromotionPromptInYellow) {
    constexpr const char* kWhitePawnBeforeTheLastRow =
        "k.......\n....P...\n........\n........\n........\n........\n........\n...K....\n";
    constexpr const char* kBlackPawnBeforeTheLastRow =
        "k.......\n........\n........\n........\n........\n........\n.....p..\n...K....\n";
    struct Case {
        const char* state;
        std::function<void()> reach;
        std::function<CDrawnText()> text;  // built once there: which name plays White is drawn at the start
    };
    const Case cases[] = {
        {"White to move", [] {}, [&] { return Yellow(Name(0) + "'s Turn", kStatusRect); }},
        {"Black to move", [&] { PlayLegalMoveByClicks(); }, [&] { return Yellow(Name(1) + "'s Turn", kStatusRect); }},
        {"White has mated",
         [&] {
             SetMateInOneFor(0);
             MateByClicks(0);
         },
         [&] { return Yellow(Name(0) + " WINS!", kStatusRect); }},
        {"Black has mated",
         [&] {
             SetMateInOneFor(1);
             MateByClicks(1);
         },
         [&] { return Yellow(Name(1) + " WINS!", kStatusRect); }},
        {"White's pawn on the last row",
         [&] {
             SetPosition(kWhitePawnBeforeTheLastRow, 0);
             ClickSquare(1, 4);
             ClickSquare(0, 4);
             ASSERT_TRUE(RunUntil([&] { return TurnColour() == 1; }));
         },
         [] { return Yellow(kPrompt, kPromptRect); }},
        {"Black's pawn on the last row",
         [&] {
             SetPosition(kBlackPawnBeforeTheLastRow, 1);
             ClickSquare(6, 5);
             ClickSquare(7, 5);
             ASSERT_TRUE(RunUntil([&] { return TurnColour() == 0; }));
         },
         [] { return Yellow(kPrompt, kPromptRect); }},
    };
    for (const Case& c : cases) {
        StartTwoPlayerGame();
        c.reach();
        ASSERT_FALSE(HasFatalFailure()) << c.state;
        // The Save box first (the game's widgets are drawn before its line), then the one line.
        const std::vector<CDrawnText> expected{White("Save", CRect{353, 563, 474, 588}), c.text()};
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(NextFrameTexts(), expected) << c.state << ", frame " << frame;
        // Leave is not served while the prompt waits for its answer.
        if (RunningGame().CheckPromotion()) {
            HoldKey(kKey1);
            NextFrame();
            ReleaseKey(kKey1);
        }
        Leave();
    }
}

TEST_F(ScreenTexts, TournamentResultLineShowsEveryFrameOfItsPictureThenNothing) {
    struct Case {
        const char* result;
        bool won;
        int32_t stage;
        const char* text;
    };
    // Both lines end in a space.
    for (const Case& c : {Case{"victory", true, CTournamentScreen::kStageVictory, "You are VICTOURIOUS! "},
                          Case{"defeat", false, CTournamentScreen::kStageDefeat, "You are DEFEATED! "}}) {
        PlayTournamentTo(c.won);
        ASSERT_FALSE(HasFatalFailure()) << c.result;
        ASSERT_EQ(RunningTournament().stage, c.stage) << c.result;
        const std::vector<CDrawnText> expected{Yellow(c.text, kResultRect)};
        frameMs = 100;  // the picture's five seconds in fewer frames
        int frames = 0, otherFrames = 0;
        while (Tournament() && RunningTournament().stage == c.stage && frames < 1000) {
            const std::vector<CDrawnText> texts = NextFrameTexts();
            if (texts != expected && otherFrames++ == 0) {
                EXPECT_EQ(texts, expected) << c.result << ", frame " << frames;
            }
            ++frames;
        }
        EXPECT_EQ(otherFrames, 0) << c.result;
        EXPECT_GE(frames * frameMs, CTournamentScreen::kPictureMs - 2 * frameMs) << c.result;
        EXPECT_LE(frames * frameMs, CTournamentScreen::kPictureMs + 2 * frameMs) << c.result;
        frameMs = 16;
        StepAfter(16);
        EXPECT_TRUE(NextFrameTexts().empty()) << c.result;  // back at the bare menu
    }
}
