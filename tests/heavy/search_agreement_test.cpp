// The fast search against the literal one on positions from games of the computer against itself
// (tests/fixtures/search_positions.txt): the same move, root value and SearchMax and SearchMin
// call counts at depths 2 and 4 on every position, and at depth 6 on a few whose literal search
// is quick; and on random boards no game reaches, at depths 1 to 3. These tests take a while, most of all in a sanitizer build, so CTest labels them
// `heavy` (skip them with `ctest -LE heavy`).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ai/search.h"
#include "tests/reference/reference_search.h"
#include "tests/support/ai/search_positions.h"

namespace {

constexpr uint32_t kDeadline = 1000 + kSearchTimeLimitMs;  // the tests' clock stands at 1000

const std::vector<SearchPosition>& Positions() {
    static const std::vector<SearchPosition> positions = LoadSearchPositions(SearchPositionsFile());
    return positions;
}

// Position names for the test names; empty when the file cannot be read, which the Loads test
// below reports.
std::vector<std::string> PositionNames() {
    std::vector<std::string> names;
    try {
        for (const SearchPosition& position : Positions()) names.push_back(position.name);
    } catch (const std::exception&) {}
    return names;
}

const SearchPosition& PositionNamed(const std::string& name) {
    for (const SearchPosition& position : Positions())
        if (position.name == name) return position;
    throw std::runtime_error("no search position named " + name);
}

void ExpectSameSearch(const SearchPosition& position, int depth) {
    CSearchBoard board;
    board.CopyFrom(*position.board);
    const SearchResult fast = CSearch(board, position.colour, depth, kDeadline).Run();
    const SearchResult literal = CReferenceSearch(position.colour, depth, kDeadline).Run(board);
    EXPECT_EQ(DescribeResult(fast), DescribeResult(literal)) << position.name << " at depth " << depth;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class SearchAgreement : public testing::TestWithParam<std::string> {};
class SearchAgreementDepthSix : public testing::TestWithParam<std::string> {};

}  // namespace

TEST(SearchAgreementFixture, Loads) { EXPECT_NO_THROW(Positions()); }

TEST_P(SearchAgreement, DepthsTwoAndFour) {
    const SearchPosition& position = PositionNamed(GetParam());
    ExpectSameSearch(position, 2);
    ExpectSameSearch(position, 4);
}

TEST_P(SearchAgreementDepthSix, DepthSix) { ExpectSameSearch(PositionNamed(GetParam()), 6); }

// Positions no game reaches: kings missing or doubled, pawns facing backwards, stale bytes.
TEST(SearchAgreementRandom, DepthsOneToThree) {
    std::mt19937 random(77);
    for (int n = 0; n < 150; ++n) {
        const CSearchBoard board = RandomSearchBoard(random);
        int pieces = 0;
        for (const CSearchSquare& square : board.squares) pieces += square.type != CSearchBoard::kEmpty;
        // The literal search is slow on crowded boards; those are searched to depth 2 only.
        for (uint8_t colour : {0, 1}) {
            for (int depth = 1; depth <= (pieces <= 10 ? 3 : 2); ++depth) {
                const SearchResult fast = CSearch(board, colour, depth, kDeadline).Run();
                const SearchResult literal = CReferenceSearch(colour, depth, kDeadline).Run(board);
                ASSERT_EQ(DescribeResult(fast), DescribeResult(literal))
                    << "position " << n << " colour " << int(colour) << " depth " << depth;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GamePositions, SearchAgreement, testing::ValuesIn(PositionNames()), TestName);

// Endgames whose literal depth-6 search takes a fraction of a second.
INSTANTIATE_TEST_SUITE_P(GamePositions, SearchAgreementDepthSix,
                         testing::Values("g8-ply0-endgame", "g8-ply20-endgame", "g8-ply31-check-endgame",
                                         "g10-ply20-endgame", "g11-ply0-promotion-endgame",
                                         "g11-ply1-promotion-endgame", "g11-ply3-check-promotion-endgame",
                                         "g12-ply0-endgame", "g12-ply13-check-endgame", "g12-ply20-endgame"),
                         TestName);
