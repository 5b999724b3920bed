/*
 * Checks moves stored as a start square plus a path of direction codes, the destination worked out
 * from that path, copying, the cap on path length, and the move list's counting, capacity and
 * release.
 */
#include <gtest/gtest.h>

#include "rules/move.h"

TEST(Move, NewMoveIsEmpty) {
    CMove move;
    EXPECT_EQ(move.special, 0);
    EXPECT_EQ(move.fromRow, 0);
    EXPECT_EQ(move.fromCol, 0);
    EXPECT_EQ(move.toRow, 0);
    EXPECT_EQ(move.toCol, 0);
    EXPECT_EQ(move.stepCount, 0);
}

TEST(Move, ComputeDestinationWalksEveryDirection) {
    struct Case {
        int code;
        int toRow;
        int toCol;
    };
    // Code 0 goes one row up and one column right, and the codes turn clockwise from there: 1
    // right, 2 down-right, 3 down, and so on up to 7, straight up.
    for (const Case& c : {Case{0, 3, 5}, Case{1, 4, 5}, Case{2, 5, 5}, Case{3, 5, 4}, Case{4, 5, 3}, Case{5, 4, 3},
                          Case{6, 3, 3}, Case{7, 3, 4}}) {
        CMove move;
        move.fromRow = 4;
        move.fromCol = 4;
        move.AddStep(c.code);
        move.ComputeDestination();
        EXPECT_EQ(move.toRow, c.toRow) << "code " << c.code;
        EXPECT_EQ(move.toCol, c.toCol) << "code " << c.code;
    }
}

TEST(Move, PathOfMixedStepsEndsWhereItWalks) {
    CMove move;
    move.fromRow = 6;
    move.fromCol = 1;
    // From (6, 1): code 7 leads to (5, 1), 7 to (4, 1), 0 to (3, 2) and 1 to (3, 3).
    for (int code : {7, 7, 0, 1}) move.AddStep(code);
    move.ComputeDestination();
    EXPECT_EQ(move.toRow, 3);
    EXPECT_EQ(move.toCol, 3);
}

TEST(Move, CopyFromTakesEveryUsedField) {
    // The fields in order are special, fromRow, fromCol, stepCount, steps, toRow and toCol. The
    // path 5, 6, 7 leads from (2, 3) through (2, 2) and (1, 1) to (0, 1).
    CMove source{1, 2, 3, 3, {5, 6, 7}, 0, 0};
    source.ComputeDestination();
    CMove copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.special, 1);
    EXPECT_EQ(copy.fromRow, 2);
    EXPECT_EQ(copy.fromCol, 3);
    EXPECT_EQ(copy.stepCount, 3);
    EXPECT_EQ(copy.steps[0], 5);
    EXPECT_EQ(copy.steps[2], 7);
    EXPECT_EQ(copy.toRow, source.toRow);
    EXPECT_EQ(copy.toCol, source.toCol);
}

TEST(Move, PathStopsGrowingAtSixteenSteps) {
    CMove move;
    // Steps beyond kMaxSteps are not counted.
    for (int i = 0; i < 20; ++i) move.AddStep(1);
    EXPECT_EQ(move.stepCount, CMove::kMaxSteps);
}

TEST(MoveList, AddCountsAndFreeMovesEmpties) {
    CMoveList list;
    // Add returns the list's new count.
    EXPECT_EQ(list.Add(std::make_unique<CMove>()), 1);
    EXPECT_EQ(list.Add(std::make_unique<CMove>()), 2);
    list.FreeMoves();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.moves[0], nullptr);
    EXPECT_EQ(list.moves[1], nullptr);
}

TEST(MoveList, FullListRefusesMore) {
    CMoveList list;
    for (int i = 0; i < CMoveList::kCapacity + 3; ++i) list.Add(std::make_unique<CMove>());
    EXPECT_EQ(list.count, CMoveList::kCapacity);
}
