// Whole games through the menus, headless, from tournament wins and losses to saves continued
// from the Load Game panel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "ai/computer_player.h"
#include "core/paths.h"
#include "core/tick.h"
#include "game/human_player.h"
#include "saves/save_protocol.h"
#include "saves/saved_game.h"
#include "screens/load_game_screen.h"
#include "screens/match_setup.h"
#include "screens/options_screen.h"
#include "tests/support/app/game_flow_fixture.h"
#include "tests/support/rules/board_fixture.h"

namespace {

class MatchFlow : public GameFlowTest {
protected:
    // The result picture's five seconds, then the menu: true when it was shown the whole time.
    bool ResultShownForFiveSeconds(int32_t stage) {
        if (!Tournament() || RunningTournament().stage != stage) return false;
        const uint32_t shown = Tick::Now();
        while (Tournament() && RunningTournament().stage == stage) StepAfter(100);
        return Tick::Since(shown) >= CTournamentScreen::kPictureMs;
    }
};

}  // namespace

TEST_F(MatchFlow, FreePlayAgainstInitiateFromMenuToMateAndBack) {
    OpenFreePlayAndChoose(80, 32);  // Mist Mountain, Initiate
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(Manager().MainMenu(), nullptr);
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(RunningGame().theme, 1);
    CPlayer& human = RunningGame().player1->skill == 0 ? *RunningGame().player1 : *RunningGame().player2;
    CPlayer& computer = RunningGame().player1->skill == 0 ? *RunningGame().player2 : *RunningGame().player1;
    EXPECT_EQ(human.name, "Player");
    EXPECT_EQ(computer.skill, 1);

    // Three moves each: the computer's first comes from its book, the others from its search.
    for (int move = 0; move < 3; ++move) {
        ASSERT_TRUE(RunUntil([&] { return TurnColour() == human.colour && !computer.moving; }));
        if (move == 0 && computer.colour == 0) {
            EXPECT_EQ(computer.openingPending, 0);
        }
        PlayLegalMoveByClicks();
    }
    ASSERT_TRUE(RunUntil([&] { return TurnColour() == human.colour; }));
    EXPECT_EQ(computer.openingPending, 0);

    SetMateInOneFor(human.colour);
    MateByClicks(human.colour);
    EXPECT_STREQ(RunningGame().WinnerName(), "Player");
    Leave();
    ExpectBackAtTheBareMenu();
}

// Two runs of the game in one process, each on its own run state: what one run chose (a board,
// the title already seen) never shows in the other, and each keeps its own for as long as it lasts.
TEST_F(MatchFlow, EachRunKeepsItsOwnChoicesAndTitle) {
    OpenFreePlayAndChoose(kBoardBannerLefts[0], kSkillButtonLefts[0]);  // Mist Mountain
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(RunningGame().theme, kBoardMistMountain);
    StepAfter(16);
    Leave();

    window.reset();
    CRunState second;
    OpenGame(/*skipTitle=*/false, second);
    EXPECT_TRUE(Manager().MainMenu()->IsTitlePlaying()) << "a new run plays its title";
    HoldKey(kKeyEscape);
    NextFrame();
    ReleaseKey(kKeyEscape);
    ASSERT_FALSE(Manager().MainMenu()->IsTitlePlaying());
    NextFrame();
    OpenFreePlayAndChoose(-1, kSkillButtonLefts[0]);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(RunningGame().theme, kBoardDungeon) << "the other run's board choice shows in this one";
    StepAfter(16);
    Leave();
    window.reset();  // the second run ends before its state goes

    OpenGame(/*skipTitle=*/true);  // the first run again, in a new window: its board is still chosen
    NextFrame();
    OpenFreePlayAndChoose(-1, kSkillButtonLefts[0]);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(RunningGame().theme, kBoardMistMountain);
}

TEST_F(MatchFlow, TwoPlayerGameBetweenTheDefaultNames) {
    Click(610, 380);  // the Two Player banner
    ASSERT_EQ(Manager().CurrentId(), kScreenTwoPlayerSetup);
    ClickPanel(368 + 30, 130);  // River Of Life
    StepAfter(16);
    ClickPanel(350 + 60, 215);  // Play
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(RunningGame().theme, 3);
    EXPECT_EQ(RunningGame().player1->skill, 0);
    EXPECT_EQ(RunningGame().player2->skill, 0);
    const std::string names = std::string(RunningGame().player1->name) + "/" + RunningGame().player2->name;
    EXPECT_TRUE(names == "Player1/Player2" || names == "Player2/Player1") << names;
    for (int i = 0; i < 4; ++i) PlayLegalMoveByClicks();
    SetMateInOneFor(1);
    MateByClicks(1);
    EXPECT_STREQ(RunningGame().WinnerName(), RunningGame().player2->name.c_str());
    Leave();
    ExpectBackAtTheBareMenu();
}

// A tap holds the button for a single frame (a touchpad, or any click at a low frame rate); the
// next frame drawn shows what it selected. The Dungeon's pictures are written so that only the
// highlight shows over its background: tiles and pieces all black, which the game draws as clear.
TEST_F(MatchFlow, ATapShowsItsSelectionOnTheNextFrame) {
    constexpr uint32_t kBackground = 0x204020, kSelected = 0xF0F000;
    constexpr uint8_t kDungeonHighlightAlpha = 63;
    WriteSolidPicture("Graphics\\Game\\Dungeon Screen.bmp", 8, 6, kBackground);
    WriteSolidPicture("Graphics\\Game\\Selected Tile.bmp", 8, 4, kSelected);
    for (const char* clear : {"Moon Rock Tile", "Smooth Rock Tile", "White King", "White Queen", "White Rook",
                              "White Bishop", "White Knight", "White Pawn", "Black King", "Black Queen", "Black Rook",
                              "Black Bishop", "Black Knight", "Black Pawn"}) {
        WriteSolidPicture(std::string("Graphics\\Game\\") + clear + ".bmp", 8, 8, 0x000000);
    }
    Click(kTwoPlayerBanner);
    ASSERT_EQ(Manager().CurrentId(), kScreenTwoPlayerSetup);
    ClickPanel(kPlayButtonLeft + 60, 215);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    ASSERT_EQ(RunningGame().theme, kBoardDungeon);
    StepAfter(16);
    Graphics().SetFrameCapture(true);

    const CBoard& board = *RunningGame().board;
    const int backRow = TurnColour() == 0 ? 7 : 0;
    // The two rooks of the side to move: their tiles lie far apart.
    const int cols[2] = {0, 7};
    for (int col : cols) {
        ASSERT_NE(board.PieceAt(backRow, col), nullptr);
        ASSERT_EQ(board.PieceAt(backRow, col)->colour, TurnColour());
    }
    // A point of the square's highlight that neither the cursor over the tile's centre nor the
    // status line covers.
    auto probe = [&](int col) {
        return CTilePoint{board.squares[backRow][col].x + 100, board.squares[backRow][col].y + 45};
    };
    auto shown = [&](int col) {
        const std::vector<uint32_t>& frame = Graphics().CapturedFrame();
        const CTilePoint at = probe(col);
        uint32_t highlighted = false;
        for (int shift : {16, 8, 0}) {
            const uint32_t below = (kBackground >> shift) & 0xFF, above = (kSelected >> shift) & 0xFF;
            highlighted |= (above * kDungeonHighlightAlpha + below * (255 - kDungeonHighlightAlpha) + 127) / 255
                           << shift;
        }
        const uint32_t pixel = PixelAt(frame, at.x, at.y);
        EXPECT_TRUE(ColorNear(pixel, highlighted, 8) || ColorNear(pixel, kBackground, 8))
            << "neither highlight nor background at column " << col;
        return ColorNear(pixel, highlighted, 8);
    };
    for (int col : cols) {
        ASSERT_GE(probe(col).x, 0);
        ASSERT_LT(probe(col).x, 800);
        ASSERT_GE(probe(col).y, 0);
        ASSERT_LT(probe(col).y, 560);  // the status line and the buttons start there
    }

    for (int tapped : cols) {
        const CTilePoint centre = TileCentre(board.squares[backRow][tapped].Tile());
        HoldMouse(centre.x, centre.y);
        NextFrame();
        ReleaseMouse();
        NextFrame();
        ASSERT_EQ(Graphics().CapturedFrame().size(), 800u * 600u);
        for (int col : cols) EXPECT_EQ(shown(col), col == tapped) << "after the tap on column " << tapped;
    }
}

TEST_F(MatchFlow, BoardDefaultsToTheDungeonAndManyMatchesLeaveNothingBehind) {
    for (int match = 0; match < 8; ++match) {
        OpenFreePlayAndChoose(-1, 191);  // no board chosen, Disciple
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch) << match;
        EXPECT_EQ(RunningGame().theme, 2);
        EXPECT_EQ(Engine().slotCount, 2);  // the match screen and its game
        StepAfter(16);
        Leave();
        ExpectBackAtTheBareMenu();
    }
}

TEST_F(MatchFlow, TournamentWonThreeTimesShowsTheVictoryThenTheMenu) {
    StartTournament(32);
    for (int stage = 1; stage <= 3; ++stage) {
        ASSERT_EQ(RunningTournament().stage, stage);
        ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
        EXPECT_EQ(RunningGame().theme, stage);
        EXPECT_EQ(RunningGame().tournamentGame, 1);
        WinStage();
    }
    EXPECT_TRUE(ResultShownForFiveSeconds(CTournamentScreen::kStageVictory));
    StepAfter(16);
    ExpectBackAtTheBareMenu();
    EXPECT_EQ(run.tournament.victoryDeadline, 0u);
}

TEST_F(MatchFlow, TournamentLostAtTheSecondStageShowsTheDefeatEachTimeInFull) {
    for (int tournament = 0; tournament < 2; ++tournament) {
        StartTournament(32);  // Initiate: its two-ply search always takes a mate in one
        WinStage();
        ASSERT_EQ(RunningTournament().stage, 2);
        ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
        StepAfter(16);
        const uint8_t computerColour = !Human().colour;
        SetMateInOneFor(computerColour);
        RunningGame().player1->openingPending = RunningGame().player2->openingPending = false;
        ASSERT_TRUE(RunUntil([&] { return RunningGame().WinnerName() != nullptr; }));
        Leave();
        EXPECT_TRUE(ResultShownForFiveSeconds(CTournamentScreen::kStageDefeat)) << tournament;
        StepAfter(16);
        ExpectBackAtTheBareMenu();
    }
}

TEST_F(MatchFlow, ResultSoundStartsOnceWhenItsPictureComes) {
    // Short sounds: once one has ended, any later frame that started it again would be heard.
    WriteSound("Sounds\\Win Sound.wav", 300);
    WriteSound("Sounds\\Lose Sound.wav", 300);
    struct Case {
        const char* result;
        bool won;
        int32_t stage;
    };
    for (const Case& c : {Case{"victory", true, CTournamentScreen::kStageVictory},
                          Case{"defeat", false, CTournamentScreen::kStageDefeat}}) {
        PlayTournamentTo(c.won);
        ASSERT_FALSE(HasFatalFailure()) << c.result;
        ASSERT_EQ(RunningTournament().stage, c.stage) << c.result;
        const CSound* sound = c.won ? RunningTournament().WinSound() : RunningTournament().LoseSound();
        const CSound* other = c.won ? RunningTournament().LoseSound() : RunningTournament().WinSound();
        ASSERT_TRUE(sound && sound->IsLoaded()) << c.result;
        // The picture's first frame (the last of Leave) started one copy.
        EXPECT_EQ(PlayingCount(sound), 1) << c.result;
        EXPECT_EQ(PlayingCount(other), 0) << c.result;
        // The mixer plays in real time while the game's clock stands still.
        for (int waited = 0; waited < 5000 && PlayingCount(sound) > 0; waited += 5) SDL_Delay(5);
        ASSERT_EQ(PlayingCount(sound), 0) << c.result;
        frameMs = 100;  // the picture's five seconds in fewer frames
        int frames = 0, framesWithSound = 0;
        while (Tournament() && RunningTournament().stage == c.stage && frames < 1000) {
            NextFrame();
            ++frames;
            // Asked afresh: the screen lets its sounds go when it closes.
            if (const CTournamentScreen* tournament = Tournament()) {
                if (PlayingCount(tournament->WinSound()) + PlayingCount(tournament->LoseSound()) > 0) ++framesWithSound;
            }
        }
        EXPECT_EQ(framesWithSound, 0) << c.result;
        EXPECT_GT(frames * frameMs, CTournamentScreen::kPictureMs - 2 * frameMs) << c.result;
        frameMs = 16;
        StepAfter(16);
    }
}

TEST_F(MatchFlow, LeavingATournamentGameWithoutMateCountsAsLost) {
    StartTournament(350);
    StepAfter(16);
    Leave();
    EXPECT_EQ(RunningTournament().stage, CTournamentScreen::kStageDefeat);
}

TEST_F(MatchFlow, ComputerNamedLikeThePlayerDoesNotWinForThem) {
    StartTournament(32);
    StepAfter(16);
    CPlayer& computer = RunningGame().player1->skill == 0 ? *RunningGame().player2 : *RunningGame().player1;
    computer.name = Human().name;
    SetMateInOneFor(computer.colour);
    computer.openingPending = false;
    ASSERT_TRUE(RunUntil([&] { return RunningGame().WinnerName() != nullptr; }));
    Leave();
    EXPECT_EQ(RunningTournament().stage, CTournamentScreen::kStageDefeat);
}

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST_F(MatchFlow, SavedTournamentGameContinuesOnItsStage) {
    // A tournament game saved on the Dungeon board, one move from the human's mate.
    auto board = BoardFromText(kWhiteMatesInOne);
    SavedGame saved;
    saved.players[0] = {"Player", kPlayerHuman};
    saved.players[1] = {"Zoun", kPlayerInitiate};
    saved.tournamentGame = true;
    saved.theme = 2;
    saved.turn = 0;
    CHumanPlayer white(Clocks(), 0, 0, "Player");
    CComputerPlayer black(Clocks(), 1, 1, "Zoun", 1);
    saved = SavedGameFromBoard(*board, white, black, 1, 2, 0);
    const std::filesystem::path list = Paths::Resolve("Saves\\SavesList.csl");
    Paths::CreateParentFolders(list.string());
    const SaveResult result = SaveGameAs(RealSaveFiles(), list.parent_path(), "Ladder", saved);
    ASSERT_TRUE(result.Saved()) << result.error.text;

    Click(205, 525);  // the Load Game banner
    ASSERT_EQ(Manager().CurrentId(), kScreenLoadGame);
    ClickPanel(350 + 60, 215);  // Play: the top row is selected
    ASSERT_EQ(Manager().CurrentId(), kScreenTournamentMatch);
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(RunningTournament().stage, 2);
    StepAfter(16);
    MateByClicks(0);
    Leave();
    EXPECT_EQ(RunningTournament().stage, 3);
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
    EXPECT_EQ(RunningGame().theme, 3);
}

TEST_F(MatchFlow, LoadGameListsTheSavesNewestFirstAndRefusesBadOnes) {
    const std::string list = Paths::Resolve("Saves\\SavesList.csl");
    CHumanPlayer white(Clocks(), 0, 0, "Ann");
    CHumanPlayer black(Clocks(), 1, 1, "Bob");
    CBoard start;
    start.SetUpPieces(1);
    std::string error;
    Paths::CreateParentFolders(list);
    ASSERT_TRUE(WriteSavedGame(Paths::Resolve("Saves\\Good"), SavedGameFromBoard(start, white, black, 0, 1, 0), error));
    WriteFile(Paths::Resolve("Saves\\Short"), "Ann");
    // A name of 40 characters is cut at 31; empty lines are skipped; a path is listed but refused.
    WriteFile(list, "Good\r\n\nShort\n..\\..\\Good\nAVeryLongNameThatGoesOnAndOnForeverX\r\n");

    Click(205, 525);
    auto* panel = dynamic_cast<CLoadGameScreen*>(Manager().ActiveScreen());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->savesBox->RowCount(), 4u);
    EXPECT_STREQ(panel->savesBox->GetSelectedText(), "AVeryLongNameThatGoesOnAndOnFor");

    // Play on the long name (no such file), the path and the short file: nothing starts.
    for (int row = 0; row < 3; ++row) {
        StepAfter(250);  // rows take a new selection every 200 ms
        ClickPanel(63 + 40, 70 + 31 * row + 15);
        ClickPanel(350 + 60, 215);
        EXPECT_EQ(Manager().CurrentId(), kScreenLoadGame) << row;
        EXPECT_EQ(run.matchSetup, nullptr) << row;
        EXPECT_EQ(panel->playButton->pressed, 0) << row;
    }
    StepAfter(250);
    ClickPanel(63 + 40, 70 + 31 * 3 + 15);  // the fourth row: "Good"
    EXPECT_STREQ(panel->savesBox->GetSelectedText(), "Good");
    ClickPanel(350 + 60, 215);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(RunningGame().player1->name, "Ann");
    EXPECT_EQ(BoardToText(*RunningGame().board), BoardToText(start));
}

TEST_F(MatchFlow, OptionsSetTheSensitivityForTheRun) {
    Click(420, 525);  // the Options banner
    auto* panel = dynamic_cast<COptionsScreen*>(Manager().ActiveScreen());
    ASSERT_NE(panel, nullptr);
    StepAfter(16);
    EXPECT_TRUE(panel->segments[0]->IsOn());  // 1.0 is in force
    ClickPanel(318, 83);                      // Right
    EXPECT_FLOAT_EQ(Engine().mouse->sensitivity, 2.0f);
    EXPECT_FALSE(panel->segments[0]->IsOn());
    EXPECT_TRUE(panel->segments[2]->IsOn());

    // Motion now moves the cursor twice as far.
    const int32_t x = Engine().mouse->x;
    Engine().mouse->AddMotion(10, 0);
    StepAfter(16);
    EXPECT_EQ(Engine().mouse->x, std::min(x + 20, 800));

    // Closing and opening the panel shows the value in force (a banner takes a click every 300 ms).
    StepAfter(300);
    Click(420, 525);
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);
    StepAfter(300);
    Click(420, 525);
    panel = dynamic_cast<COptionsScreen*>(Manager().ActiveScreen());
    ASSERT_NE(panel, nullptr);
    StepAfter(16);
    EXPECT_TRUE(panel->segments[2]->IsOn());
    EXPECT_FALSE(panel->segments[0]->IsOn());
}
