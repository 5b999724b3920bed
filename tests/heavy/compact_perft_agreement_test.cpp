#include <gtest/gtest.h>

#include "tests/support/analyze/perft_positions.h"

// The rules' Perft takes seconds here, hence the heavy tier.
TEST(CompactPerftAgreement, FixturesAtDepthFour) { ExpectAgreement(Fixtures(), 4); }
TEST(CompactPerftAgreement, SelfPlayPositionsAtDepthThree) { ExpectAgreement(SelfPlayPositions(), 3); }
TEST(CompactPerftAgreement, RandomBoardsAtDepthThree) { ExpectAgreement(RandomPositions(150), 3); }
