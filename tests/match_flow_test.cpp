// Whole games through the menus, headless: the player's clicks are computed from the widget and
// board geometry, the clock moves 16 ms a frame.
#include <gtest/gtest.h>

#include "game/match_screen.h"
#include "rules/check.h"
#include "scenes/board_scene.h"
#include "screens/free_play_setup_screen.h"
#include "screens/match_setup.h"
#include "screens/two_player_setup_screen.h"
#include "tests/board_fixture.h"
#include "tests/screens_fixture.h"

namespace {

constexpr const char* kWhiteMatesInOne =
    "...k....\n........\n...K....\n........\n........\n........\n........\nQ.......\n";
constexpr const char* kBlackMatesInOne =
    "q.......\n........\n........\n........\n........\n...k....\n........\n...K....\n";

class MatchFlow : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        CChessGame::justMoved = 1;
        CPlayer::ResetAnimationClocks();
        CBoardScene::ResetSoundTimers();
        CFreePlaySetupScreen::boardChoice = 0;
        CTwoPlayerSetupScreen::boardChoice = 0;
        OpenGame(true);
        Step();
    }

    // A click at a window position: held for two frames (one of them may be the game's pause
    // frame, which reads no input), let go for the next.
    void Click(int32_t x, int32_t y) {
        HoldMouse(x, y);
        StepAfter(16);
        StepAfter(16);
        ReleaseMouse();
        StepAfter(16);
    }
    void ClickPanel(int32_t x, int32_t y) { Click(kPanelLeft + x, kPanelTop + y); }
    CMatchScreen* Match() { return dynamic_cast<CMatchScreen*>(Manager().ActiveScreen()); }
    CChessGame* Game() { return Match() ? Match()->Game() : nullptr; }
    void ClickSquare(int row, int col) {
        const CBoardSquare& square = Game()->board->squares[row][col];
        Click(square.x + 46, square.y + 22);
    }
    template <class Done>
    bool RunUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) StepAfter(16);
        return done();
    }
    CPlayer& PlayerOfColour(uint8_t colour) { return colour == 0 ? *Game()->player1 : *Game()->player2; }
    uint8_t TurnColour() { return Game()->turn == 0 ? 0 : 1; }

    // Plays the first legal move of the side to move by two clicks, and waits until the turn passes.
    void PlayFirstLegalMoveByClicks() {
        CBoard& board = *Game()->board;
        const uint8_t colour = TurnColour();
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                CPiece* piece = board.PieceAt(r, c);
                if (!piece || piece->colour != colour) continue;
                auto list = piece->GetMoves(board);
                for (int i = 0; i < list->count; ++i) {
                    const CMove& m = *list->moves[i];
                    if (LeavesKingInCheck(board, piece, r, c, m.toRow, m.toCol)) continue;
                    ClickSquare(r, c);
                    ClickSquare(m.toRow, m.toCol);
                    ASSERT_TRUE(RunUntil([&] { return TurnColour() != colour; }));
                    return;
                }
            }
        FAIL() << "no legal move";
    }
    // Puts a mate-in-one for `colour` on the board with that side to move.
    void SetMateInOneFor(uint8_t colour) {
        CBoard& board = *Game()->board;
        auto mate = BoardFromText(colour == 0 ? kWhiteMatesInOne : kBlackMatesInOne);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                board.squares[r][c].piece = std::move(mate->squares[r][c].piece);
                board.PlaceSprite(r, c);
            }
        board.enPassantRow = board.enPassantCol = -1;
        Game()->turn = colour == 0 ? 0 : 1;
    }
    void MateByClicks(uint8_t colour) {
        if (colour == 0) {
            ClickSquare(7, 0);
            ClickSquare(0, 0);
        } else {
            ClickSquare(0, 0);
            ClickSquare(7, 0);
        }
        ASSERT_TRUE(RunUntil([&] { return Game()->WinnerName() != nullptr; }));
    }
    // Leave is pressed by a click of one frame: the game waits half a second before it ends, and
    // a button still held afterwards would reach the main menu's Exit banner below it.
    void Leave() {
        const CGuiButton& leave = *Game()->leaveButton;
        HoldMouse((leave.left + leave.right) / 2, (leave.top + leave.bottom) / 2);
        StepAfter(16);
        ReleaseMouse();
        StepAfter(16);
        StepAfter(16);
        ASSERT_FALSE(window->IsClosed());
    }
    void ExpectBackAtTheBareMenu() {
        EXPECT_EQ(Manager().CurrentId(), kScreenNone);
        ASSERT_NE(Manager().MainMenu(), nullptr);
        EXPECT_EQ(Manager().ActiveScreen(), nullptr);
        EXPECT_EQ(g_currentMatchSetup, nullptr);
        EXPECT_EQ(Engine().slotCount, 1);   // the main menu alone
    }
    void OpenFreePlayAndChoose(int boardBannerLeft, int skillButtonLeft) {
        Click(390, 380);   // the Free Play banner
        ASSERT_EQ(Manager().CurrentId(), kScreenFreePlaySetup);
        if (boardBannerLeft >= 0) ClickPanel(boardBannerLeft + 30, 130);
        HoldMouse(kPanelLeft + skillButtonLeft + 60, kPanelTop + 215);
        StepAfter(16);
        ReleaseMouse();
        StepAfter(16);
    }
};

}  // namespace

TEST_F(MatchFlow, FreePlayAgainstInitiateFromMenuToMateAndBack) {
    OpenFreePlayAndChoose(80, 32);   // Mist Mountain, Initiate
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(Manager().MainMenu(), nullptr);
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->theme, 1);
    CPlayer& human = Game()->player1->skill == 0 ? *Game()->player1 : *Game()->player2;
    CPlayer& computer = Game()->player1->skill == 0 ? *Game()->player2 : *Game()->player1;
    EXPECT_STREQ(human.name, "Player");
    EXPECT_EQ(computer.skill, 1);

    // Three moves each: the computer's first comes from its book, the others from its search.
    for (int move = 0; move < 3; ++move) {
        ASSERT_TRUE(RunUntil([&] { return TurnColour() == human.colour && !computer.moving; }));
        if (move == 0 && computer.colour == 0) {
            EXPECT_EQ(computer.openingPending, 0);
        }
        PlayFirstLegalMoveByClicks();
    }
    ASSERT_TRUE(RunUntil([&] { return TurnColour() == human.colour; }));
    EXPECT_EQ(computer.openingPending, 0);

    SetMateInOneFor(human.colour);
    MateByClicks(human.colour);
    EXPECT_STREQ(Game()->WinnerName(), "Player");
    Leave();
    ExpectBackAtTheBareMenu();
}

TEST_F(MatchFlow, TwoPlayerGameBetweenTheDefaultNames) {
    Click(610, 380);   // the Two Player banner
    ASSERT_EQ(Manager().CurrentId(), kScreenTwoPlayerSetup);
    ClickPanel(368 + 30, 130);   // River Of Life
    StepAfter(16);
    ClickPanel(350 + 60, 215);   // Play
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(Game()->theme, 3);
    EXPECT_EQ(Game()->player1->skill, 0);
    EXPECT_EQ(Game()->player2->skill, 0);
    const std::string names = std::string(Game()->player1->name) + "/" + Game()->player2->name;
    EXPECT_TRUE(names == "Player1/Player2" || names == "Player2/Player1") << names;
    for (int i = 0; i < 4; ++i) PlayFirstLegalMoveByClicks();
    SetMateInOneFor(1);
    MateByClicks(1);
    EXPECT_STREQ(Game()->WinnerName(), Game()->player2->name);
    Leave();
    ExpectBackAtTheBareMenu();
}

TEST_F(MatchFlow, BoardDefaultsToTheDungeonAndManyMatchesLeaveNothingBehind) {
    for (int match = 0; match < 8; ++match) {
        OpenFreePlayAndChoose(-1, 191);   // no board chosen, Disciple
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch) << match;
        EXPECT_EQ(Game()->theme, 2);
        EXPECT_EQ(Engine().slotCount, 2);   // the match screen and its game
        StepAfter(16);
        Leave();
        ExpectBackAtTheBareMenu();
    }
}
