#include <gtest/gtest.h>

#include "ai/compact_perft.h"
#include "rules/perft.h"
#include "tests/support/analyze/perft_positions.h"
#include "tests/support/rules/board_fixture.h"

TEST(CompactPerft, StartingPositionToDepthFive) {
    const auto board = StartingBoard();
    const uint64_t expected[] = {1, 20, 400, 8902, 197277, 4865163};
    for (int depth = 0; depth <= 5; ++depth) EXPECT_EQ(CompactPerft(*board, 0, depth), expected[depth]) << depth;
}

// The fixtures are there for their quirks: each must reach the move it is about, or agreeing on
// it would prove nothing. Each case plays that move (a legal one) and looks at the square that
// shows its effect.
TEST(CompactPerft, FixturesReachTheirQuirks) {
    struct Case {
        Position position;
        CMove move;
        int row, col;
        const char* standing;  // the piece letter on (row, col) afterwards, '.' when empty
    };
    Case cases[] = {
        {BishopCanTakeOnColumnSeven(), CMove{0, 7, 2, 5, {0, 0, 0, 0, 0}, 2, 7}, 3, 7, "."},
        {CastlingReady(), CMove{1, 7, 3, 0, {}, 7, 5}, 7, 4, "R"},
        {CastlingReady(), CMove{1, 7, 3, 0, {}, 7, 1}, 7, 2, "R"},
        {CastlingWithTheEnemyRook(), CMove{1, 7, 5, 0, {}, 7, 3}, 7, 4, "r"},
        {PromotionReady(), CMove{0, 1, 2, 1, {6}, 0, 1}, 0, 1, "Q"},
        {TakingTheDoubleSteppedPawnExposesTheKing(), CMove{0, 4, 4, 1, {7}, 2, 5}, 3, 5, "."},
    };
    for (Case& c : cases) {
        bool legal = false;
        for (const PerftDivideEntry& entry : PerftDivide(*c.position.board, c.position.colour, 1))
            legal |= entry.move.fromRow == c.move.fromRow && entry.move.fromCol == c.move.fromCol &&
                     entry.move.toRow == c.move.toRow && entry.move.toCol == c.move.toCol &&
                     entry.move.special == c.move.special;
        EXPECT_TRUE(legal) << c.position.name;
        PlayMoveToCompletion(*c.position.board, c.move);
        EXPECT_EQ(BoardToText(*c.position.board).substr(c.row * 9 + c.col, 1), c.standing) << c.position.name;
    }
    // The bishop that took on column 0 left Black one pawn short.
    EXPECT_EQ(BoardToText(*BishopHasTakenOnColumnZero().board).substr(9, 27),
              ".ppppppp\n"
              "B.......\n"
              "........\n");
}

// Quick versions of the agreement below, for every run.
TEST(CompactPerft, MatchesTheRulesOnTheFixturesAtDepthThree) { ExpectAgreement(Fixtures(), 3); }
TEST(CompactPerft, MatchesTheRulesOnRandomBoardsAtDepthTwo) { ExpectAgreement(RandomPositions(150), 2); }

TEST(CompactPerft, NoMoveForAColourThatIsNotInPlay) {
    const auto board = StartingBoard();
    EXPECT_EQ(CompactPerft(*board, 2, 0), 1u);
    EXPECT_EQ(CompactPerft(*board, 2, 3), 0u);
}

TEST(CompactPerft, DivideKeepsTheRulesMovesAndCounts) {
    for (const Position& p : Fixtures()) {
        const auto rules = PerftDivide(*p.board, p.colour, 3);
        const auto fast = PerftDivide(*p.board, p.colour, 3, CompactPerft);
        ASSERT_EQ(fast.size(), rules.size()) << p.name;
        for (size_t i = 0; i < rules.size(); ++i) {
            EXPECT_EQ(MoveText(fast[i].move), MoveText(rules[i].move)) << p.name;
            EXPECT_EQ(fast[i].leaves, rules[i].leaves) << p.name << ", " << MoveText(rules[i].move);
        }
    }
}
