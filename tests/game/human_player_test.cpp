/*
 * Tests how CHumanPlayer finds the board square under the cursor and how it turns a sequence of
 * mouse presses into a selection and then a played move. The fixture fixes the tick at 50000 and
 * drives a CMouse by writing its position and button byte directly. Each call to MakeMove stands
 * for one frame. PlayOut releases the button and keeps calling MakeMove, advancing the tick 16 ms
 * between calls, until MakeMove reports that the started move has finished. Boards come either
 * from SetUpPieces(1) or from BoardFromText, whose first text line is row 0; uppercase letters are
 * the player's own pieces (colour 0).
 */
#include <gtest/gtest.h>

#include "core/tick.h"
#include "game/human_player.h"
#include "platform/input.h"
#include "tests/support/players/clocks_fixture.h"
#include "tests/support/rules/board_fixture.h"

namespace {

class HumanPlayer : public FreshClocksTest {
protected:
    void SetUp() override {
        FreshClocksTest::SetUp();
        // A fixed starting tick makes the frame counts that PlayOut returns the same on every run.
        Tick::Set(50000);
    }

    // Holds the left button over the centre of the square's tile.
    void HoldOver(const CBoard& board, int row, int col) {
        // Aiming at the tile centre keeps the point well clear of the tile's edges, which are
        // excluded from the hit area.
        const CTilePoint centre = TileCentre(board.squares[row][col].Tile());
        mouse.x = centre.x;
        mouse.y = centre.y;
        // 0x80 in buttons[0] is the held state of the left button that these tests rely on;
        // Release writes 0.
        mouse.buttons[0] = 0x80;
    }
    void Release() { mouse.buttons[0] = 0; }

    // Frames until the started move completes; -1 if it never does.
    int PlayOut(CHumanPlayer& player, CBoard& board) {
        Release();
        // Frames are counted from 1, so a move that finishes on the first call returns 1, as
        // castling does below. The limit of 499 frames at 16 ms each gives about 8 s of ticks
        // before the method gives up and returns -1.
        for (int frame = 1; frame < 500; ++frame) {
            if (player.MakeMove(board, &mouse)) return frame;
            // The tick only moves between calls, so the first call after the destination click
            // sees the same tick as that click.
            Tick::Advance(16);
        }
        return -1;
    }

    CMouse mouse{800, 600};
};

}  // namespace

TEST_F(HumanPlayer, NewPlayerSelectsSquareZero) {
    CHumanPlayer player(Clocks(), 0, 0, "Ann");
    // Because a new player starts on (0, 0), later checks that expect selRow 0 mean the selection
    // never changed.
    EXPECT_EQ(player.skill, 0);
    EXPECT_EQ(player.selRow, 0);
    EXPECT_EQ(player.selCol, 0);
    EXPECT_EQ(player.name, "Ann");
}

TEST_F(HumanPlayer, CursorHitsTheLastOverlappingTileInScanOrder) {
    CBoard board;
    board.SetUpPieces(1);
    // Tile (r, c) is hit strictly inside x + 6 .. x + 90 and y + 6 .. y + 39.
    const int x = board.squares[0][0].x;
    const int y = board.squares[0][0].y;
    struct Case {
        int mx, my;
        bool hit;
        int row, col;
    };
    // The point (5, 5) lies outside every tile. On a miss, row and col are not compared.
    const Case cases[] = {
        {x + 46, y + 22, true, 0, 0}, {x + 7, y + 22, true, 0, 0},  // one pixel inside the left edge
        {x + 6, y + 22, false, 0, 0},                               // on the left edge of the leftmost tile
        {x + 60, y + 39, true, 1, 0},                               // on (0, 0)'s bottom edge, inside (1, 0)
        {5, 5, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting both at -1 makes a hit that left row or col unwritten fail the comparisons.
        int row = -1, col = -1;
        EXPECT_EQ(CHumanPlayer::SquareUnderCursor(board, c.mx, c.my, row, col), c.hit) << c.mx << "," << c.my;
        if (!c.hit) continue;
        EXPECT_EQ(row, c.row) << c.mx << "," << c.my;
        EXPECT_EQ(col, c.col) << c.mx << "," << c.my;
    }
    // A point inside both (3, 4) and (4, 4) (one row on is 45 right, 22 down) goes to the later one.
    const int x34 = board.squares[3][4].x;
    const int y34 = board.squares[3][4].y;
    int row = -1, col = -1;
    // Tile (3, 4) covers x34+7..x34+89 and y34+7..y34+38. Tile (4, 4) starts 45 right and 22 down,
    // covering x34+52..x34+134 and y34+29..y34+60. The point (x34+60, y34+32) lies in both, and
    // the result (4, 4) shows the scan keeps the later match.
    ASSERT_TRUE(CHumanPlayer::SquareUnderCursor(board, x34 + 60, y34 + 32, row, col));
    EXPECT_EQ(row, 4);
    EXPECT_EQ(col, 4);
}

TEST_F(HumanPlayer, NothingHappensWithoutTheButton) {
    CBoard board;
    board.SetUpPieces(1);
    CHumanPlayer player(Clocks(), 0, 0, "Ann");
    const CTilePoint centre = TileCentre(board.squares[6][4].Tile());
    mouse.x = centre.x;
    mouse.y = centre.y;
    // The cursor is over the pawn but no button byte is set, so no selection happens and the
    // constructed (0, 0) stays.
    EXPECT_FALSE(player.MakeMove(board, &mouse));
    EXPECT_EQ(player.selRow, 0);
}

TEST_F(HumanPlayer, ClickOwnPieceThenDestinationPlaysTheMove) {
    CBoard board;
    board.SetUpPieces(1);
    CHumanPlayer player(Clocks(), 0, 0, "Ann");
    CPiece* pawn = board.PieceAt(6, 4);
    HoldOver(board, 6, 4);
    // The first press on an own piece selects and highlights it. MakeMove returns false because no
    // move has finished.
    EXPECT_FALSE(player.MakeMove(board, &mouse));
    EXPECT_EQ(player.selRow, 6);
    EXPECT_EQ(player.selCol, 4);
    EXPECT_EQ(board.squares[6][4].highlighted, 1);
    // Held on, the click is weighed again and the selection stays.
    EXPECT_FALSE(player.MakeMove(board, &mouse));
    EXPECT_EQ(board.squares[6][4].highlighted, 1);

    HoldOver(board, 4, 4);
    // The destination press starts the move and sets moving to 1, but MakeMove keeps returning
    // false until the animation ends.
    EXPECT_FALSE(player.MakeMove(board, &mouse));
    EXPECT_EQ(player.moving, 1);
    // The pawn's two-square advance takes several 16 ms frames, unlike castling below, which
    // completes on the first frame.
    EXPECT_GT(PlayOut(player, board), 1);
    EXPECT_EQ(board.PieceAt(4, 4), pawn);
    // Once the move completes, every highlight on the board is cleared, not only the selected and
    // destination squares.
    for (const auto& row : board.squares)
        for (const auto& square : row) EXPECT_EQ(square.highlighted, 0);
}

TEST_F(HumanPlayer, ClickOnAnotherOwnPieceChangesTheSelection) {
    CBoard board;
    board.SetUpPieces(1);
    CHumanPlayer player(Clocks(), 0, 0, "Ann");
    HoldOver(board, 6, 4);
    player.MakeMove(board, &mouse);
    HoldOver(board, 7, 1);
    player.MakeMove(board, &mouse);
    // A press on a second own piece moves the selection to it instead of trying a move there, so
    // moving stays 0.
    EXPECT_EQ(player.selRow, 7);
    EXPECT_EQ(player.selCol, 1);
    EXPECT_EQ(player.moving, 0);
}

// A tap is a press seen for one frame only: the highlight must move in that frame, since no later
// frame with the button held comes to move it.
TEST_F(HumanPlayer, ATapMovesTheHighlightAtOnce) {
    CBoard board;
    board.SetUpPieces(1);
    CHumanPlayer player(Clocks(), 0, 0, "Ann");
    struct Tap {
        const char* what;
        int row, col;
        int highlightedRow, highlightedCol;  // the one square highlighted afterwards
    };
    const Tap taps[] = {
        {"the first own piece", 6, 4, 6, 4},
        {"a second own piece", 7, 1, 7, 1},
        {"an enemy piece out of reach keeps the selection", 1, 1, 7, 1},
        {"an empty square out of reach keeps the selection", 4, 7, 7, 1},
        {"back to the first", 6, 4, 6, 4},
    };
    // Each tap is one held frame followed by three released frames, and the single highlight must
    // be right from the first released frame on. The taps build on one another: the third and
    // fourth taps expect (7, 1), which the second tap left selected.
    for (const Tap& tap : taps) {
        HoldOver(board, tap.row, tap.col);
        EXPECT_FALSE(player.MakeMove(board, &mouse)) << tap.what;
        Release();
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_FALSE(player.MakeMove(board, &mouse)) << tap.what;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    const bool expected = r == tap.highlightedRow && c == tap.highlightedCol;
                    EXPECT_EQ(board.squares[r][c].highlighted, expected ? 1 : 0)
                        << tap.what << ": square " << r << "," << c << " after " << frame << " frames";
                }
        }
        EXPECT_EQ(player.moving, 0) << tap.what;
    }
}

TEST_F(HumanPlayer, IllegalOrUnreachableDestinationsDoNothing) {
    // The white bishop on (6, 3) is pinned by the black rook on (3, 3) against its king on (7, 3).
    auto board = BoardFromText(
        "k.......\n"
        "........\n"
        "........\n"
        "...r....\n"
        "........\n"
        "........\n"
        "...B....\n"
        "...K...R\n");
    // The text puts the king on (7, 3), the bishop on (6, 3) and the enemy rook on (3, 3) in the
    // same file.
    CHumanPlayer player(Clocks(), 0, 0, "Ann");
    HoldOver(*board, 6, 3);
    player.MakeMove(*board, &mouse);
    struct Case {
        const char* why;
        int row, col;
    };
    // (5, 4) is a diagonal bishop step that would open file 3 to the rook. (5, 3) is straight
    // ahead, which a bishop cannot move to. (3, 3) lies on the file, beyond the bishop's diagonal
    // reach.
    for (const Case& c : {Case{"pinned bishop may not leave the file", 5, 4},
                          Case{"empty square the bishop cannot reach", 5, 3}, Case{"enemy piece out of reach", 3, 3}}) {
        HoldOver(*board, c.row, c.col);
        EXPECT_FALSE(player.MakeMove(*board, &mouse)) << c.why;
        EXPECT_EQ(player.moving, 0) << c.why;
    }
}

TEST_F(HumanPlayer, ClickingTheKingsDestinationCastles) {
    // The king is on (7, 3) and the rook on (7, 7), so pressing (7, 5), two squares toward the
    // rook, is taken as castling.
    auto board = BoardFromText("k.......\n........\n........\n........\n........\n........\n........\n...K...R\n");
    CHumanPlayer player(Clocks(), 0, 0, "Ann");
    HoldOver(*board, 7, 3);
    player.MakeMove(*board, &mouse);
    HoldOver(*board, 7, 5);
    player.MakeMove(*board, &mouse);
    ASSERT_EQ(player.moving, 1);
    // special 1 marks the started move as a castle. It completes on the first play-out frame,
    // leaving the king on (7, 5) and the rook on (7, 4).
    EXPECT_EQ(player.move.special, 1);
    EXPECT_EQ(PlayOut(player, *board), 1);
    EXPECT_EQ(board->PieceAt(7, 5)->type, kKing);
    EXPECT_EQ(board->PieceAt(7, 4)->type, kRook);
}

TEST_F(HumanPlayer, ClickOnEnemyPieceCapturesIt) {
    auto board = BoardFromText("k.......\n........\n........\n........\n........\n...p....\n....P...\n...K....\n");
    board->PieceAt(6, 4)->hasNotMoved = false;
    CHumanPlayer player(Clocks(), 0, 0, "Ann");
    HoldOver(*board, 6, 4);
    player.MakeMove(*board, &mouse);
    HoldOver(*board, 5, 3);
    player.MakeMove(*board, &mouse);
    ASSERT_EQ(player.moving, 1);
    PlayOut(player, *board);
    // Colour 0 on (5, 3) shows the player's pawn now stands on the captured square, and its old
    // square is empty.
    EXPECT_EQ(board->PieceAt(5, 3)->colour, 0);
    EXPECT_EQ(board->PieceAt(6, 4), nullptr);
}
