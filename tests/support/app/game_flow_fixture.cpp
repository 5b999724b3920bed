/*
 * Drives the whole game headless as a player would: GameScreensTest opens a hidden frame window
 * whose per-frame client is the screen manager, and GameFlowTest turns clicks, key taps and frame
 * steps into input. Each press is held and released across NextFrame calls, so the game reads it
 * on a real frame. Helpers that need a running screen or game go through Running, which throws
 * when it is absent. The mate helpers replace the running board's position before clicking the
 * queen's move.
 */
#include "tests/support/app/game_flow_fixture.h"

#include <cstdlib>

#include "app/game_screens.h"
#include "platform/input.h"
#include "rules/check.h"
#include "rules/perft.h"
#include "scenes/board_scene.h"
#include "screens/free_play_setup_screen.h"
#include "screens/match_setup.h"
#include "screens/options_screen.h"
#include "screens/two_player_setup_screen.h"
#include "tests/support/rules/board_fixture.h"

// An unset or empty variable gives no cap; otherwise strtoul reads the number, so "30" gives 30
// and text that is not a number gives 0 rather than no value.
std::optional<uint32_t> GameScreensTest::TestFrameRate() {
    const char* rate = std::getenv("CORVANE_TEST_FPS");
    if (!rate || !*rate) return std::nullopt;
    return static_cast<uint32_t>(std::strtoul(rate, nullptr, 10));
}

// The factory lambda holds `runState` by reference, so the run state must outlive the window; a
// failed assertion here returns only from this method.
void GameScreensTest::OpenGame(bool skipTitle, CRunState& runState) {
    runState.menu.titlePlayed = skipTitle;
    window =
        std::make_unique<CFrameWindow>(DisplayOptions{WindowMode::kHidden, TestFrameRate(), {}},
                                       [&runState](CEngine& engine) { return CreateGameScreens(engine, runState); });
    ASSERT_TRUE(window->IsReady());
    ASSERT_NE(window->Client(), nullptr);
}

// The title counts as played, and one step runs before the test's first input.
void GameFlowTest::SetUp() {
    ScreensTest::SetUp();
    OpenGame(true);
    Step();
}

void GameFlowTest::Click(int32_t x, int32_t y) {
    HoldMouse(x, y);
    NextFrame();
    NextFrame();
    ReleaseMouse();
    NextFrame();
}

// The click lands on the centre of the square's tile on the running game's board.
void GameFlowTest::ClickSquare(int row, int col) {
    const CTilePoint centre = TileCentre(RunningGame().board->squares[row][col].Tile());
    Click(centre.x, centre.y);
}

void GameFlowTest::TapKeys(std::initializer_list<uint8_t> keys) {
    for (uint8_t key : keys) HoldKey(key);
    NextFrame();
    for (uint8_t key : keys) ReleaseKey(key);
    NextFrame();
}

// A match screen is tried first; when the active screen is neither kind, the result is null.
CChessGame* GameFlowTest::Game() {
    if (CMatchScreen* match = Match()) return match->Game();
    CTournamentScreen* tournament = Tournament();
    return tournament ? tournament->Game() : nullptr;
}

// Reaching for a screen or game that is not there is a fault of the flow under test: the
// exception fails the test with the reason instead of a crash.
template <typename Thing>
static Thing& Running(Thing* thing, const char* what) {
    if (!thing) throw std::logic_error(std::string("no ") + what + " is running");
    return *thing;
}

CMatchScreen& GameFlowTest::RunningMatch() { return Running(Match(), "match screen"); }
CTournamentScreen& GameFlowTest::RunningTournament() { return Running(Tournament(), "tournament screen"); }
CChessGame& GameFlowTest::RunningGame() { return Running(Game(), "game"); }

// An empty depth-one division from PerftDivide means no move keeps the king safe.
bool GameFlowTest::HasLegalMove(CBoard& board, uint8_t colour) { return !PerftDivide(board, colour, 1).empty(); }

// Scans rows, then columns, from 0, skipping pieces of the other side and moves that leave the
// king in check. `skip` counts down over legal moves only, so skip 2 plays the third legal move
// found. The turn passing shows the two clicks were accepted.
void GameFlowTest::PlayLegalMoveByClicks(int skip) {
    CBoard& board = *RunningGame().board;
    const uint8_t colour = TurnColour();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            CPiece* piece = board.PieceAt(r, c);
            if (!piece || piece->colour != colour) continue;
            auto list = piece->GetMoves(board);
            for (int i = 0; i < list->count; ++i) {
                const CMove& m = *list->moves[i];
                if (LeavesKingInCheck(board, piece, r, c, m.toRow, m.toCol)) continue;
                if (skip-- > 0) continue;
                ClickSquare(r, c);
                ClickSquare(m.toRow, m.toCol);
                ASSERT_TRUE(RunUntil([&] { return TurnColour() != colour; }));
                return;
            }
        }
    // Reached only when there are fewer than skip + 1 legal moves.
    FAIL() << "no legal move";
}

void GameFlowTest::Leave() {
    const CGuiButton& leave = *RunningGame().leaveButton;
    // The press lands at the button's centre.
    HoldMouse((leave.left + leave.right) / 2, (leave.top + leave.bottom) / 2);
    NextFrame();
    ReleaseMouse();
    // The button stays pressed until the game serves it, which it does on the first frame that
    // neither completes a move nor pauses after one: the third at the latest.
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }, 3));
    NextFrame();  // back at the menus, the main menu closes the panel the match screen asked for
    ASSERT_FALSE(window->IsClosed());
}

void GameFlowTest::ExpectBackAtTheBareMenu() {
    // The bare menu: no current or active screen, no match setup left, and the main menu in the
    // engine's only render slot.
    EXPECT_EQ(Manager().CurrentId(), kScreenNone);
    ASSERT_NE(Manager().MainMenu(), nullptr);
    EXPECT_EQ(Manager().ActiveScreen(), nullptr);
    EXPECT_EQ(run.matchSetup, nullptr);
    EXPECT_EQ(Engine().slotCount, 1);  // the main menu alone
    const CRenderLayer* menu = Manager().MainMenu();
    for (const CRenderLayer* slot : Engine().renderSlots) {
        if (slot) {
            EXPECT_EQ(slot, menu);
        }
    }
}

// Every square is overwritten, empty ones included, so no old piece stays; each sprite is placed
// again. PositionReplaced runs last, after the board, the en-passant target and the turn are all
// set. Any nonzero colour becomes 1.
void GameFlowTest::SetPosition(const char* text, uint8_t colour) {
    CBoard& board = *RunningGame().board;
    auto position = BoardFromText(text);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            board.squares[r][c].piece = std::move(position->squares[r][c].piece);
            board.PlaceSprite(r, c);
        }
    board.enPassantRow = board.enPassantCol = -1;
    RunningGame().turn = colour == 0 ? 0 : 1;
    RunningGame().PositionReplaced();
}

void GameFlowTest::SetMateInOneFor(uint8_t colour) {
    SetPosition(colour == 0 ? kWhiteMatesInOne : kBlackMatesInOne, colour);
}

// The queen moves along column 0 between rows 7 and 0, which the two mate positions are written
// for. The method returns once the game names a winner.
void GameFlowTest::MateByClicks(uint8_t colour) {
    if (colour == 0) {
        ClickSquare(7, 0);
        ClickSquare(0, 0);
    } else {
        ClickSquare(0, 0);
        ClickSquare(7, 0);
    }
    ASSERT_TRUE(RunUntil([&] { return RunningGame().WinnerName() != nullptr; }));
}

// The human's colour picks the mate position, so the human's queen delivers it.
void GameFlowTest::WinStage() {
    ASSERT_NE(Game(), nullptr);
    StepAfter(16);
    const uint8_t colour = Human().colour;
    SetMateInOneFor(colour);
    MateByClicks(colour);
    Leave();
}

// Offsets are panel-relative: +30 and +60 reach into a board banner and a skill button from their
// left edges, and 130 and 215 are the rows clicked. The skill button gets a one-frame press, then
// one more frame.
void GameFlowTest::OpenFreePlayAndChoose(int boardBannerLeft, int skillButtonLeft) {
    Click(kFreePlayBanner);
    ASSERT_EQ(Manager().CurrentId(), kScreenFreePlaySetup);
    if (boardBannerLeft >= 0) ClickPanel(boardBannerLeft + 30, 130);
    HoldMouse(kPanelLeft + skillButtonLeft + 60, kPanelTop + 215);
    NextFrame();
    ReleaseMouse();
    NextFrame();
}

// ClickPanel is a full click, and the tournament match screen must be current right after it; the
// game then has up to five frames to appear.
void GameFlowTest::StartTournament(int skillButtonLeft) {
    Click(kTournamentBanner);
    ASSERT_EQ(Manager().CurrentId(), kScreenTournamentSetup);
    ClickPanel(skillButtonLeft + 60, 215);
    ASSERT_EQ(Manager().CurrentId(), kScreenTournamentMatch);
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
}

// When losing, the first game is left after 16 ms. When winning, each of the three stages waits up
// to five frames for its game and is won.
void GameFlowTest::PlayTournamentTo(bool victory) {
    StartTournament(kSkillButtonLefts[0]);
    if (!victory) {
        StepAfter(16);
        Leave();
        return;
    }
    for (int stage = 1; stage <= 3; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
        WinStage();
    }
}
