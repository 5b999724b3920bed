#include <gtest/gtest.h>

#include "rules/perft.h"
#include "tests/support/rules/board_fixture.h"

namespace {

CBoard StartingBoard() {
    CBoard board;
    board.SetUpPieces(1);
    return board;
}

}  // namespace

TEST(Perft, StartingPositionMatchesChessToDepthThree) {
    const CBoard board = StartingBoard();
    EXPECT_EQ(Perft(board, 0, 1), 20u);
    EXPECT_EQ(Perft(board, 0, 2), 400u);
    EXPECT_EQ(Perft(board, 0, 3), 8902u);
}

// Chess has 197281 leaves here. Four lines differ in this game: White opens the diagonal of a
// bishop with its first pawn move, Black double-steps its pawn at the far end of that diagonal
// (column 7 or column 0), and the bishop's long move ends on the square the pawn passed over.
// Any enemy piece ending there takes the double-stepped pawn, so Black has one pawn less and
// 21 replies instead of 22: 197281 - 4.
TEST(Perft, DepthFourLosesTheFourBishopEnPassantLines) { EXPECT_EQ(Perft(StartingBoard(), 0, 4), 197277u); }

TEST(Perft, BishopEndingBehindDoubleSteppedPawnTakesIt) {
    CBoard board = StartingBoard();
    for (const CMove& m : {CMove{0, 6, 3, 1, {7}, 5, 3}, CMove{0, 1, 7, 2, {3, 3}, 3, 7}})
        PlayMoveToCompletion(board, m);
    CMove bishop{0, 7, 2, 5, {0, 0, 0, 0, 0}, 2, 7};
    PlayMoveToCompletion(board, bishop);
    EXPECT_EQ(BoardToText(board),
              "rnbkqbnr\n"
              "ppppppp.\n"
              ".......B\n"
              "........\n"
              "........\n"
              "...P....\n"
              "PPP.PPPP\n"
              "RN.KQBNR\n");
    EXPECT_EQ(Perft(board, 1, 1), 21u);
}

TEST(Perft, DivideSumsToTheWholeAndFollowsGenerationOrder) {
    const CBoard board = StartingBoard();
    auto entries = PerftDivide(board, 0, 2);
    ASSERT_EQ(entries.size(), 20u);
    uint64_t total = 0;
    for (const auto& entry : entries) total += entry.leaves;
    EXPECT_EQ(total, 400u);
    // Row 6 pawns come first (row-major), each with its double step before its single step.
    EXPECT_EQ(entries[0].move.fromRow, 6);
    EXPECT_EQ(entries[0].move.toRow, 4);
    EXPECT_EQ(entries[1].move.toRow, 5);
}

TEST(Perft, PawnReachingLastRowBecomesQueen) {
    auto board = BoardFromText(
        "...k....\n"
        "P.......\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "...K....\n");
    board->PieceAt(1, 0)->hasNotMoved = false;
    CMove push{0, 1, 0, 1, {7}, 0, 0};
    PlayMoveToCompletion(*board, push);
    ASSERT_NE(board->PieceAt(0, 0), nullptr);
    EXPECT_EQ(board->PieceAt(0, 0)->type, kQueen);
    EXPECT_EQ(board->PieceAt(0, 0)->colour, 0);
    // The new queen attacks along row 0, so Black's king may no longer stay on it.
    EXPECT_EQ(Perft(*board, 1, 1), 3u);
}
