/*
 * Checks the check and checkmate tests and the trial of a single move on a real board, and that
 * every trial leaves the board as it found it. Snapshot records each square's piece pointer,
 * sprite position and two flags, so a restore that puts back a different object or leaves a sprite
 * moved is caught.
 */
#include <gtest/gtest.h>

#include "rules/check.h"
#include "tests/support/rules/board_fixture.h"

namespace {

// Every piece pointer, flag and sprite position of the board, to show that a test restored it.
struct Snapshot {
    CPiece* pieces[8][8];
    int x[8][8], y[8][8];
    uint8_t flags[8][8];
    explicit Snapshot(const CBoard& board) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                CPiece* p = board.PieceAt(r, c);
                pieces[r][c] = p;
                x[r][c] = p ? p->x : 0;
                y[r][c] = p ? p->y : 0;
                // hasNotMoved goes in bit 0 and forwardIsUp in bit 1, so one byte comparison
                // covers both flags.
                flags[r][c] = p ? static_cast<uint8_t>(p->hasNotMoved | p->forwardIsUp << 1) : 0;
            }
    }
    // Compares pointers, not contents: the very same piece object must be back on each square.
    bool operator==(const Snapshot& o) const {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (pieces[r][c] != o.pieces[r][c] || x[r][c] != o.x[r][c] || y[r][c] != o.y[r][c] ||
                    flags[r][c] != o.flags[r][c])
                    return false;
        return true;
    }
};

}  // namespace

TEST(Check, StartingPositionIsQuiet) {
    CBoard board;
    board.SetUpPieces(1);
    for (uint8_t colour : {0, 1}) {
        EXPECT_FALSE(IsInCheck(colour, board));
        EXPECT_FALSE(IsCheckmated(colour, board));
    }
}

// The white king stands on (4, 3). A black pawn moves toward row 7, so from (3, 2) it reaches (4,
// 3), while from (3, 3) or (5, 2) it does not.
TEST(Check, PawnAttacksOnlyDiagonallyForward) {
    struct Case {
        const char* board;
        bool whiteInCheck;
    };
    const Case cases[] = {
        // Black pawn directly in front of (above) the white king: no attack.
        {"..k.....\n........\n........\n...p....\n...K....\n........\n........\n........\n", false},
        // Black pawn diagonally in front, in its own forward direction (toward row 7): check.
        {"..k.....\n........\n........\n..p.....\n...K....\n........\n........\n........\n", true},
        // Black pawn diagonally behind itself: no attack.
        {"..k.....\n........\n........\n........\n...K....\n..p.....\n........\n........\n", false},
    };
    for (const Case& c : cases) {
        auto board = BoardFromText(c.board);
        EXPECT_EQ(IsInCheck(0, *board), c.whiteInCheck) << c.board;
    }
}

TEST(Check, ColourWithoutKingIsNeverInCheck) {
    // There is no colour-0 king on this board, so IsInCheck(0) is false whatever the other pieces
    // attack.
    auto board = BoardFromText("k.......\n........\n........\n........\n........\n........\n........\nq......R\n");
    EXPECT_FALSE(IsInCheck(0, *board));
}

TEST(Check, LastKingInScanOrderCounts) {
    // Two white kings: only the one later in row-major order is looked at.
    auto board = BoardFromText("r......K\n........\n........\n........\n........\n........\n........\n.......K\n");
    EXPECT_FALSE(IsInCheck(0, *board));
    // Here the later king, on (7, 7), shares row 7 with the black rook, so the answer turns true.
    auto attacked = BoardFromText("K.......\n........\n........\n........\n........\n........\n........\nr......K\n");
    EXPECT_TRUE(IsInCheck(0, *attacked));
}

TEST(Check, TrialRestoresTheBoard) {
    auto board = BoardFromText(
        "...k....\n"
        "........\n"
        "........\n"
        "...r....\n"
        "........\n"
        "........\n"
        "...B....\n"
        "...K....\n");
    const Snapshot before(*board);
    // The bishop is pinned: moving it uncovers the king.
    EXPECT_TRUE(LeavesKingInCheck(*board, board->PieceAt(6, 3), 6, 3, 5, 4));
    // The king's step to (7, 2) leaves the rook's column, so it is allowed.
    EXPECT_FALSE(LeavesKingInCheck(*board, board->PieceAt(7, 3), 7, 3, 7, 2));
    EXPECT_TRUE(Snapshot(*board) == before);
    // The results are ignored here; the test only checks that the board is restored after both
    // calls.
    IsCheckmated(0, *board);
    IsInCheck(0, *board);
    EXPECT_TRUE(Snapshot(*board) == before);
}

TEST(Check, TrialOfACaptureRestoresTheCapturedPiece) {
    auto board = BoardFromText("...k....\n........\n........\n........\n........\n........\n...r....\n...K....\n");
    CPiece* rook = board->PieceAt(6, 3);
    // The king takes the rook on (6, 3). Nothing else attacks that square, and the trial must put
    // the same rook object back.
    EXPECT_FALSE(LeavesKingInCheck(*board, board->PieceAt(7, 3), 7, 3, 6, 3));
    EXPECT_EQ(board->PieceAt(6, 3), rook);
}

TEST(Check, CastlingIsTriedAsAKingMoveToItsDestination) {
    // Castling itself is generated while column 1 is attacked; the trial of the destination
    // catches it, and only the king is relocated for it.
    auto board = BoardFromText(".r.k....\n........\n........\n........\n........\n........\n........\nR..K...R\n");
    CPiece* rook = board->PieceAt(7, 0);
    // The black rook holds column 1, so the castle to (7, 1) fails and the castle to (7, 5)
    // passes.
    EXPECT_TRUE(LeavesKingInCheck(*board, board->PieceAt(7, 3), 7, 3, 7, 1));
    EXPECT_FALSE(LeavesKingInCheck(*board, board->PieceAt(7, 3), 7, 3, 7, 5));
    EXPECT_EQ(board->PieceAt(7, 0), rook);
    EXPECT_EQ(board->PieceAt(7, 2), nullptr);
}

TEST(Checkmate, Cases) {
    struct Case {
        const char* name;
        const char* board;
        uint8_t colour;
        bool mated;
    };
    // In the back-rank mate the rook checks along row 0 and the king's own pawns fill row 1. The
    // capture case escapes because the black bishop on (3, 4) reaches the rook on (0, 7). The last
    // two cases differ only by a black pawn on its far row, where it has no move. Neither king is
    // in check, yet only the board without the pawn counts as mated.
    const Case cases[] = {
        {"back-rank mate", "R..k....\n..ppp...\n........\n........\n........\n........\n........\n...K....\n", 1, true},
        {"lone king, not in check, with a safe square",
         "k.......\n.......R\n......R.\n........\n........\n........\n........\n...K....\n", 1, false},
        {"two rooks on rows 0 and 1",
         "k......R\n.......R\n........\n........\n........\n........\n........\n...K....\n", 1, true},
        {"only escape is capturing the attacker",
         "k......R\n.......R\n........\n....b...\n........\n........\n........\n...K....\n", 1, false},
        {"king and a blocked pawn, not in check, no safe move: play goes on",
         "k.......\n..Q.....\n.K......\n........\n........\n........\n........\n.......p\n", 1, false},
        {"the same with the king alone: mated",
         "k.......\n..Q.....\n.K......\n........\n........\n........\n........\n........\n", 1, true},
    };
    for (const Case& c : cases) {
        auto board = BoardFromText(c.board);
        const Snapshot before(*board);
        EXPECT_EQ(IsCheckmated(c.colour, *board), c.mated) << c.name;
        // Each case also checks that IsCheckmated left the board as it was.
        EXPECT_TRUE(Snapshot(*board) == before) << c.name;
    }
}
