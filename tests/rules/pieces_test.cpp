/*
 * Checks the moves each kind of piece generates on a board built from text: which squares, in
 * which order, and with which path. Sliders list their destinations direction by direction in code
 * order, and outward within each direction. Destinations prints them as row,col in list order, so
 * the expected strings pin down the order as well as the set.
 */
#include <gtest/gtest.h>

#include "rules/board.h"
#include "tests/support/rules/board_fixture.h"

namespace {

// Dereferences PieceAt directly, so the square must hold a piece.
std::unique_ptr<CMoveList> MovesAt(CBoard& board, int row, int col) { return board.PieceAt(row, col)->GetMoves(board); }

}  // namespace

TEST(Pieces, BaseClassHasNoList) {
    // A piece type that does not override GetMoves gets null, unlike a real piece with no moves,
    // which gets an empty list.
    struct CPlainPiece : CPiece {
        CPlainPiece() : CPiece(kQueen) {}
    } plain;
    CBoard board;
    EXPECT_EQ(plain.GetMoves(board), nullptr);
}

TEST(Pieces, SlidersOnEmptyBoardGoInDirectionOrderAndDistance) {
    auto board = BoardFromText(
        "R.......\n"
        "........\n"
        "........\n"
        "...Q....\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n");
    // From (0, 0) the rook's directions 7 and 5 leave the board; direction 1 gives row 0 and
    // direction 3 gives column 0.
    auto rook = MovesAt(*board, 0, 0);
    EXPECT_EQ(rook->count, 14);
    EXPECT_EQ(Destinations(*rook), "0,1 0,2 0,3 0,4 0,5 0,6 0,7 1,0 2,0 3,0 4,0 5,0 6,0 7,0");
    auto queen = MovesAt(*board, 3, 3);
    EXPECT_EQ(queen->count, 26);  // the own rook on (0, 0) cuts the last square of direction 6
    EXPECT_EQ(Destinations(*queen),
              "2,4 1,5 0,6 3,4 3,5 3,6 3,7 4,4 5,5 6,6 7,7 4,3 5,3 6,3 7,3 4,2 5,1 6,0 3,2 3,1 3,0 "
              "2,2 1,1 2,3 1,3 0,3");
    // Each move is a path of `distance` identical steps.
    EXPECT_EQ(queen->moves[2]->stepCount, 3);
    // moves[2] is the third square of direction 0, (0, 6), so its three steps are all code 0.
    EXPECT_EQ(queen->moves[2]->steps[2], 0);
}

TEST(Pieces, QueenInTheCentreOfAnEmptyBoardHasTwentySeven) {
    auto board = BoardFromText("........\n........\n........\n...Q....\n........\n........\n........\n........\n");
    // 14 squares along the row and column, plus 3, 3, 4 and 3 along the four diagonals.
    EXPECT_EQ(MovesAt(*board, 3, 3)->count, 27);
}

TEST(Pieces, SlidersCaptureTheFirstEnemyAndStopAtOwnPieces) {
    auto board = BoardFromText(
        "........\n"
        "...p....\n"
        "........\n"
        "...R..P.\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n");
    auto rook = MovesAt(*board, 3, 3);
    // Going right, the rook stops before its own pawn on (3, 6); going up, it ends by taking the
    // black pawn on (1, 3).
    EXPECT_EQ(Destinations(*rook), "3,4 3,5 4,3 5,3 6,3 7,3 3,2 3,1 3,0 2,3 1,3");
}

TEST(Pieces, BishopUsesDiagonalsOnly) {
    auto board = BoardFromText("........\n........\n........\n........\n........\n........\n........\n..B.....\n");
    // From (7, 2) only directions 0 and 6 stay on the board.
    EXPECT_EQ(Destinations(*MovesAt(*board, 7, 2)), "6,3 5,4 4,5 3,6 2,7 6,1 5,0");
}

TEST(Pieces, KnightStepHoldsItsJumpIndex) {
    auto board = BoardFromText("........\n........\n........\n........\n....n...\n........\n...P....\n........\n");
    auto knight = MovesAt(*board, 4, 4);
    // Index 0 is (col +2, row -1); index 3 (col -1, row +2) lands on the enemy pawn.
    EXPECT_EQ(Destinations(*knight), "3,6 5,6 6,5 6,3 5,2 3,2 2,3 2,5");
    // All eight jumps land on the board here, so each move's list index equals its jump index.
    for (int i = 0; i < knight->count; ++i) {
        EXPECT_EQ(knight->moves[i]->stepCount, 1);
        EXPECT_EQ(knight->moves[i]->steps[0], i);
    }
}

TEST(Pieces, KnightSkipsOwnPiecesAndTheEdge) {
    CBoard board;
    board.SetUpPieces(1);
    // From (7, 1) the other jumps leave the board or land on the own pawn on (6, 3).
    EXPECT_EQ(Destinations(*MovesAt(board, 7, 1)), "5,0 5,2");
}

TEST(Pieces, PawnDoubleStepNeedsBothSquaresEmptyAndAnUnmovedPawn) {
    struct Case {
        const char* board;
        bool moved;
        const char* moves;
    };
    // The double step comes before the single step. A piece two squares ahead removes only the
    // double step; a piece directly ahead removes both.
    const Case cases[] = {
        {"........\n........\n........\n........\n........\n........\n....P...\n........\n", false, "4,4 5,4"},
        {"........\n........\n........\n........\n....n...\n........\n....P...\n........\n", false, "5,4"},
        {"........\n........\n........\n........\n........\n....n...\n....P...\n........\n", false, ""},
        {"........\n........\n........\n........\n........\n........\n....P...\n........\n", true, "5,4"},
    };
    for (const Case& c : cases) {
        auto board = BoardFromText(c.board);
        if (c.moved) board->PieceAt(6, 4)->hasNotMoved = false;
        EXPECT_EQ(Destinations(*MovesAt(*board, 6, 4)), c.moves) << c.board;
    }
}

TEST(Pieces, PawnCapturesOnlyOccupiedEnemyDiagonals) {
    auto board = BoardFromText(
        "........\n"
        "........\n"
        "........\n"
        "...n.N..\n"
        "....P...\n"
        "........\n"
        "........\n"
        "........\n");
    board->PieceAt(4, 4)->hasNotMoved = false;
    auto white = MovesAt(*board, 4, 4);
    // The black knight on (3, 3) is taken with code 6; the own knight on (3, 5) gives no move.
    EXPECT_EQ(Destinations(*white), "3,4 3,3");
    EXPECT_EQ(white->moves[1]->steps[0], 6);

    auto black = BoardFromText(
        "........\n"
        "...p....\n"
        "..P.P...\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n");
    auto moves = MovesAt(*black, 1, 3);
    // Forward is toward row 7; left capture (code 4) before right capture (code 2).
    EXPECT_EQ(Destinations(*moves), "3,3 2,3 2,2 2,4");
    EXPECT_EQ(moves->moves[2]->steps[0], 4);
    EXPECT_EQ(moves->moves[3]->steps[0], 2);
}

TEST(Pieces, PawnOnTheLastRowHasNoForwardMove) {
    auto board = BoardFromText("P.......\n........\n........\n........\n........\n........\n........\n........\n");
    // The pawn has no forward square, and the count is simply 0.
    EXPECT_EQ(MovesAt(*board, 0, 0)->count, 0);
}

TEST(Pieces, PieceThatCannotMoveGetsAnEmptyList) {
    CBoard board;
    board.SetUpPieces(1);
    auto rook = MovesAt(board, 7, 0);
    ASSERT_NE(rook, nullptr);
    EXPECT_EQ(rook->count, 0);
}

TEST(Pieces, GetMovesRefreshesTheStoredSquare) {
    CBoard board;
    board.SetUpPieces(1);
    CPiece* pawn = board.PieceAt(6, 5);
    pawn->row = 0;
    pawn->col = 0;
    // The stored row and col are overwritten from where the piece actually stands before the moves
    // are built from them.
    auto moves = pawn->GetMoves(board);
    EXPECT_EQ(pawn->row, 6);
    EXPECT_EQ(pawn->col, 5);
    EXPECT_EQ(moves->moves[0]->fromRow, 6);
    EXPECT_EQ(moves->moves[0]->fromCol, 5);
}

TEST(Castling, NeedsUnmovedKingAndRookAndEmptySquaresBetween) {
    const char* open = "r..k...r\n........\n........\n........\n........\n........\n........\nR..K...R\n";
    struct Case {
        const char* name;
        const char* board;
        int unmovedRow;
        int movedCol;
        const char* castles;
    };
    const Case cases[] = {
        {"both sides open", open, 7, -1, "7,5 7,1"},
        {"king has moved", open, 7, 3, ""},
        {"king-side rook has moved", open, 7, 7, "7,1"},
        {"queen-side rook has moved", open, 7, 0, "7,5"},
        {"own piece on column 4", "r..k...r\n........\n........\n........\n........\n........\n........\nR..KB..R\n", 7,
         -1, "7,1"},
        {"enemy piece on column 6", "r..k...r\n........\n........\n........\n........\n........\n........\nR..K..bR\n",
         7, -1, "7,1"},
        {"piece on column 1", "r..k...r\n........\n........\n........\n........\n........\n........\nRN.K...R\n", 7, -1,
         "7,5"},
        {"black castles too", open, 0, -1, "0,5 0,1"},
    };
    for (const Case& c : cases) {
        auto board = BoardFromText(c.board);
        // movedCol names the piece on row unmovedRow whose first-move flag is cleared.
        if (c.movedCol >= 0) board->PieceAt(c.unmovedRow, c.movedCol)->hasNotMoved = false;
        auto king = MovesAt(*board, c.unmovedRow, 3);
        std::string castles;
        for (int i = 0; i < king->count; ++i) {
            const CMove& m = *king->moves[i];
            // Castles are picked out by their special flag. They carry no path, only toRow and
            // toCol.
            if (!m.special) continue;
            EXPECT_EQ(m.stepCount, 0) << c.name;
            if (!castles.empty()) castles += ' ';
            castles += std::to_string(m.toRow) + "," + std::to_string(m.toCol);
        }
        // Castling toward column 7 ends on column 5 and is listed before castling toward column 0,
        // which ends on column 1. Any piece between king and rook, of either colour, blocks that
        // side.
        EXPECT_EQ(castles, c.castles) << c.name;
    }
}

TEST(Castling, RookThatMovedAndCameBackStillCannotCastle) {
    auto board = BoardFromText("........\n........\n........\n........\n........\n........\n........\n...K...R\n");
    board->PieceAt(7, 7)->hasNotMoved = false;  // it went away and came back: the flag never returns
    auto king = MovesAt(*board, 7, 3);
    for (int i = 0; i < king->count; ++i) EXPECT_EQ(king->moves[i]->special, 0);
}

TEST(Castling, KingMayCastleWhileAttacked) {
    // No attacked-square test: the rook on column 3 attacks the king, yet castling is generated.
    auto board = BoardFromText("...r....\n........\n........\n........\n........\n........\n........\n...K...R\n");
    auto king = MovesAt(*board, 7, 3);
    // The castle is the last move in the king's list.
    EXPECT_EQ(king->moves[king->count - 1]->special, 1);
}
