// Long headless sessions, as a player who never quits would have them: matches started from every
// setup panel and left, games saved and continued from the Load Game panel, every panel opened and
// closed again and again, and the computer playing itself for whole games. Nothing may pile up in
// the render list, stay pending, stick or leak; the sanitizer build reports leaks when each test's
// process ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/tick.h"
#include "platform/input.h"
#include "rules/check.h"
#include "rules/perft.h"
#include "saves/save_protocol.h"
#include "saves/saved_game.h"
#include "screens/load_game_screen.h"
#include "screens/match_setup.h"
#include "tests/support/app/game_flow_fixture.h"
#include "tests/support/rules/board_fixture.h"

namespace {

// Each round of the session opens and closes every panel, and starts a match from a setup panel
// and leaves it; every second match is saved first and continued from the Load Game panel.
constexpr int kRounds = 200;
constexpr int kSelfPlayGames = 20;
constexpr int kSelfPlayMoveLimit = 300;  // moves of either side
// A computer's move takes its pause frame, its search and two frames for each of at most seven
// steps; far more than that is a player stuck.
constexpr int kFramesPerMoveLimit = 40;

struct Panel {
    const char* name;
    MenuPoint banner;
    int32_t id;
};
constexpr Panel kPanels[] = {
    {"tournament setup", kTournamentBanner, kScreenTournamentSetup},
    {"free play", kFreePlayBanner, kScreenFreePlaySetup},
    {"two player", kTwoPlayerBanner, kScreenTwoPlayerSetup},
    {"load game", kLoadGameBanner, kScreenLoadGame},
    {"options", kOptionsBanner, kScreenOptions},
};

// The session saves under four names, so four files are written over and over; the saves list
// gains a line with every save, as in the game.
constexpr uint8_t kSaveNameDigitKeys[4] = {kKey1, kKey2, kKey3, kKey4};

// Everything a saved game records about a running game, as the bytes the codec writes.
std::vector<uint8_t> RecordOf(const CChessGame& game) {
    return EncodeSavedGame(
        SavedGameFromBoard(*game.board, *game.player1, *game.player2, game.tournamentGame, game.theme, game.turn));
}

class Soak : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // Frames of 150 ms: a piece crosses a square in one frame, and a banner tapped for two
        // frames takes the next tap, 300 ms later.
        frameMs = 150;
    }

    // A click of one frame, let go the next: enough for the menu, which has no pause frame.
    void Tap(MenuPoint point) {
        HoldMouse(point.x, point.y);
        NextFrame();
        ReleaseMouse();
        NextFrame();
    }

    void OpenAndCloseEveryPanel() {
        for (const Panel& panel : kPanels) {
            Tap(panel.banner);
            ASSERT_EQ(Manager().CurrentId(), panel.id) << panel.name;
            ASSERT_EQ(Engine().slotCount, 2) << panel.name;  // the menu and the panel
            Tap(panel.banner);
            ASSERT_EQ(Manager().CurrentId(), kScreenNone) << panel.name;
            ASSERT_EQ(Engine().slotCount, 1) << panel.name;
        }
    }

    // A running game as its screen registers it: the screen and the game in the render list.
    void ExpectRunningGame() {
        ASSERT_NE(Game(), nullptr);
        ASSERT_NE(RunningGame().board, nullptr);
        EXPECT_EQ(Engine().slotCount, 2);
        EXPECT_EQ(Manager().MainMenu(), nullptr);
    }

    void StartTwoPlayer(int board) {
        Click(kTwoPlayerBanner);
        ASSERT_EQ(Manager().CurrentId(), kScreenTwoPlayerSetup);
        ClickPanel(kBoardBannerLefts[board] + 30, 130);
        NextFrame();  // the board choice is taken at the start of the next frame
        ClickPanel(kPlayButtonLeft + 60, 215);
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
        ExpectRunningGame();
    }

    // Types the digit after the Save box's "Save", presses Save, and checks the file and the list.
    // Returns the name saved under.
    std::string SaveByClicks(int nameIndex) {
        const std::string listFile = Paths::Resolve("Saves\\SavesList.csl");
        const size_t listedBefore = ReadSavesList(listFile).names.size();
        CChessGame& game = *Game();
        const CGuiInputBox& box = *game.saveNameBox;
        Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        const uint8_t key = kSaveNameDigitKeys[nameIndex];
        HoldKey(key);
        NextFrame();
        ReleaseKey(key);
        NextFrame();
        const std::string name = "Save" + std::to_string(nameIndex + 1);
        EXPECT_EQ(box.text, name);
        Click((game.saveButton->left + game.saveButton->right) / 2,
              (game.saveButton->top + game.saveButton->bottom) / 2);

        const SavesListRead list = ReadSavesList(listFile);
        EXPECT_EQ(list.names.size(), listedBefore + 1) << name;
        EXPECT_TRUE(!list.names.empty() && list.names.back() == name) << "the list does not end with " << name;
        const SavedGameRead read = ReadSavedGame(Paths::Resolve("Saves\\" + name));
        EXPECT_TRUE(read) << read.error;
        if (read) {
            EXPECT_EQ(EncodeSavedGame(*read.game), RecordOf(game)) << name;
        }
        return name;
    }

    // The Load Game panel listing every save, the newest on top and selected; Play continues it.
    void ContinueNewestSave(const std::string& name) {
        Click(kLoadGameBanner);
        auto* panel = dynamic_cast<CLoadGameScreen*>(Manager().ActiveScreen());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->savesBox->RowCount(), ReadSavesList(Paths::Resolve("Saves\\SavesList.csl")).names.size());
        ASSERT_NE(panel->savesBox->GetSelectedText(), nullptr);
        ASSERT_EQ(std::string(panel->savesBox->GetSelectedText()), name);
        ClickPanel(kPlayButtonLeft + 60, 215);
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch) << name;
        ExpectRunningGame();
        EXPECT_EQ(RunningGame().loadError, "");
    }

    // Saves the running game, leaves it, continues it from the Load Game panel and compares.
    void SaveLeaveAndContinue(int nameIndex) {
        const std::vector<uint8_t> record = RecordOf(*Game());
        const std::string position = BoardToText(*RunningGame().board);
        const std::string name = SaveByClicks(nameIndex);
        ASSERT_FALSE(HasFailure());
        ASSERT_NO_FATAL_FAILURE(Leave());
        ASSERT_NO_FATAL_FAILURE(ExpectBackAtTheBareMenu());
        ASSERT_NO_FATAL_FAILURE(ContinueNewestSave(name));
        EXPECT_EQ(BoardToText(*RunningGame().board), position) << name;
        EXPECT_EQ(RecordOf(*Game()), record) << name;
    }

    // A two-player game of one to three moves, saved, continued and compared.
    void TwoPlayerSavedAndContinued(int round) {
        ASSERT_NO_FATAL_FAILURE(StartTwoPlayer(round % 3));
        for (int move = 0; move <= round % 3; ++move)
            ASSERT_NO_FATAL_FAILURE(PlayLegalMoveByClicks((round + move) % 7));
        ASSERT_NO_FATAL_FAILURE(SaveLeaveAndContinue(round % 4));
    }

    // A free-play game saved once the computer has played its book move and the player is to move
    // (so no search runs while the save waits), continued and compared.
    void FreePlaySavedAndContinued(int round) {
        ASSERT_NO_FATAL_FAILURE(OpenFreePlayAndChoose(kBoardBannerLefts[round % 3], kSkillButtonLefts[round % 3]));
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
        ExpectRunningGame();
        const uint8_t humanColour = Human().colour;
        CPlayer& computer = PlayerOfColour(!humanColour);
        if (humanColour == 0) {
            ASSERT_NO_FATAL_FAILURE(PlayLegalMoveByClicks(round % 7));
        }
        ASSERT_TRUE(
            RunUntil([&] { return TurnColour() == humanColour && !computer.moving && !computer.openingPending; }, 60));
        ASSERT_NO_FATAL_FAILURE(SaveLeaveAndContinue(round % 4));
    }

    // A free-play game left after a few frames, perhaps in the middle of the computer's first move.
    void FreePlayStartedAndLeft(int round) {
        const int board = round % 4 - 1;  // -1: none chosen, the Dungeon by default
        ASSERT_NO_FATAL_FAILURE(
            OpenFreePlayAndChoose(board < 0 ? -1 : kBoardBannerLefts[board], kSkillButtonLefts[round % 3]));
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
        ExpectRunningGame();
        for (int frame = 0; frame < round % 5; ++frame) NextFrame();
    }

    // A tournament game left at once: a defeat, whose picture shows for five seconds.
    void TournamentStartedAndLeft(int round) {
        ASSERT_NO_FATAL_FAILURE(StartTournament(kSkillButtonLefts[round % 3]));
        ExpectRunningGame();
        NextFrame();
        ASSERT_NO_FATAL_FAILURE(Leave());
        ASSERT_NE(Tournament(), nullptr);
        EXPECT_EQ(RunningTournament().stage, CTournamentScreen::kStageDefeat);
        for (int second = 0; second < 7 && Manager().CurrentId() != kScreenNone; ++second) StepAfter(1000);
    }

    // A saved game of two computers, from the start position after one to four plies that differ
    // from game to game (the search has no chance in it, so equal starts would give equal games),
    // on a board and with the skills changing sides from game to game.
    SavedGame SelfPlaySave(int game) {
        CBoard board;
        board.SetUpPieces(1);
        const int plies = 1 + game % 4;
        for (int ply = 0; ply < plies; ++ply) {
            const auto moves = PerftDivide(board, ply % 2, 1);
            PlayMoveToCompletion(board, moves[(game * 7 + ply * 3) % moves.size()].move);
        }
        const PlayerKind whiteSkill = game % 2 == 0 ? kPlayerInitiate : kPlayerDisciple;
        const PlayerKind blackSkill = game % 2 == 0 ? kPlayerDisciple : kPlayerInitiate;
        auto white = MakePlayer(Clocks(), 0, "Sir Ferrow", whiteSkill);
        auto black = MakePlayer(Clocks(), 1, "Zoun", blackSkill);
        return SavedGameFromBoard(board, *white, *black, false, game % 3 + 1, static_cast<uint8_t>(plies % 2));
    }

    enum class Outcome { kMate, kNoLegalMove, kMoveLimit, kFault };

    // Plays the continued game until mate, a side without a legal move, or the move limit; every
    // move must hand the turn over within a bounded number of frames, both kings staying on the
    // board.
    Outcome PlayComputerAgainstItself(int game) {
        for (int moves = 0; moves < kSelfPlayMoveLimit; ++moves) {
            CChessGame& running = *Game();
            const uint8_t mover = TurnColour();
            if (running.IsCheckmated(mover)) {
                EXPECT_NE(running.WinnerName(), nullptr) << "game " << game;
                return HasFailure() ? Outcome::kFault : Outcome::kMate;
            }
            // A side with pieces and no legal move is not mated: the game waits for it for ever,
            // by design, so the game has ended.
            if (!HasLegalMove(*running.board, mover)) return Outcome::kNoLegalMove;
            const bool passed = RunUntil([&] { return TurnColour() != mover; }, kFramesPerMoveLimit);
            EXPECT_TRUE(passed) << "game " << game << ": " << running.player1->name << " / " << running.player2->name
                                << " stuck at move " << moves << "\n"
                                << BoardToText(*running.board);
            EXPECT_TRUE(BothKingsOnTheBoard(*running.board)) << "game " << game << " move " << moves << "\n"
                                                             << BoardToText(*running.board);
            if (HasFailure()) return Outcome::kFault;
        }
        return Outcome::kMoveLimit;
    }

    // Games `first` to `last` (numbered from 1) of the computer against itself, each written as a saved game,
    // continued from the Load Game panel and played out; the outcomes are printed.
    void PlaySelfPlayGames(int first, int last) {
        const std::string list = Paths::Resolve("Saves\\SavesList.csl");
        ASSERT_TRUE(Paths::CreateParentFolders(list));
        int outcomes[4] = {};
        for (int game = first; game <= last; ++game) {
            const std::string name = "SelfPlay" + std::to_string(game % 4);
            const SaveResult saved =
                SaveGameAs(RealSaveFiles(), std::filesystem::path(list).parent_path(), name, SelfPlaySave(game));
            ASSERT_TRUE(saved.Saved()) << saved.error.text;
            ASSERT_NO_FATAL_FAILURE(ContinueNewestSave(name));
            const int32_t skills[2] = {RunningGame().player1->skill, RunningGame().player2->skill};
            ASSERT_TRUE((skills[0] == 1 && skills[1] == 2) || (skills[0] == 2 && skills[1] == 1))
                << skills[0] << " " << skills[1];

            const Outcome outcome = PlayComputerAgainstItself(game);
            ASSERT_NE(outcome, Outcome::kFault) << "game " << game;
            ++outcomes[static_cast<int>(outcome)];
            ASSERT_NO_FATAL_FAILURE(Leave());
            ASSERT_NO_FATAL_FAILURE(ExpectBackAtTheBareMenu()) << "game " << game;
        }
        std::printf("games %d to %d: %d mated, %d without a legal move, %d at the move limit\n", first, last,
                    outcomes[0], outcomes[1], outcomes[2]);
    }

    static bool BothKingsOnTheBoard(const CBoard& board) {
        int kings[2] = {0, 0};
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (const CPiece* piece = board.PieceAt(r, c); piece && piece->type == kKing)
                    ++kings[piece->colour & 1];
        return kings[0] == 1 && kings[1] == 1;
    }
};

}  // namespace

TEST_F(Soak, SessionOfMatchesSavesAndPanelsLeavesOnlyTheMainMenu) {
    int saves = 0;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_NO_FATAL_FAILURE(OpenAndCloseEveryPanel()) << "round " << round;
        switch (round % 4) {
            case 0:
                ASSERT_NO_FATAL_FAILURE(TwoPlayerSavedAndContinued(round / 4));
                ++saves;
                break;
            case 1:
                ASSERT_NO_FATAL_FAILURE(FreePlaySavedAndContinued(round / 4));
                ++saves;
                break;
            case 2: ASSERT_NO_FATAL_FAILURE(FreePlayStartedAndLeft(round / 4)); break;
            case 3: ASSERT_NO_FATAL_FAILURE(TournamentStartedAndLeft(round / 4)); break;
        }
        if (IsMatchScreen(Manager().CurrentId())) {
            ASSERT_NO_FATAL_FAILURE(Leave());
        }
        ASSERT_NO_FATAL_FAILURE(ExpectBackAtTheBareMenu()) << "round " << round;
        ASSERT_FALSE(HasFailure()) << "round " << round;
    }
    EXPECT_EQ(saves, 100);
    EXPECT_EQ(ReadSavesList(Paths::Resolve("Saves\\SavesList.csl")).names.size(), 100u);
    ExpectBackAtTheBareMenu();
}

// Twenty games in two tests of ten, so that a parallel test run spreads them over two processes.
TEST_F(Soak, ComputerPlaysItselfWithoutAFaultGames1To10) { PlaySelfPlayGames(1, kSelfPlayGames / 2); }

TEST_F(Soak, ComputerPlaysItselfWithoutAFaultGames11To20) { PlaySelfPlayGames(kSelfPlayGames / 2 + 1, kSelfPlayGames); }
