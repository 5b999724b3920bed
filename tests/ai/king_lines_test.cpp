// The per-position king data (ai/king_lines.h) against the straightforward computation: each move
// played on the compact board and the check test asked, on positions with pins, discovered and
// double checks, and on random boards; and the perft built on it against the rules' own on
// positions with the same quirks and the game's taking of a double-stepped pawn.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ai/compact_board.h"
#include "ai/compact_perft.h"
#include "ai/king_lines.h"
#include "rules/perft.h"
#include "tests/support/ai/search_positions.h"
#include "tests/support/rules/board_fixture.h"

namespace {

struct Case {
    const char* name;
    const char* board;
};

// White is colour 0 (upper case, advancing toward row 0), Black colour 1.
const Case kPositions[] = {
    {"bishop pinned to the white king, rook pinned to the black king",
     "...k....\n"
     "...r....\n"
     "........\n"
     "...R....\n"
     "........\n"
     ".....B..\n"
     "......q.\n"
     ".......K\n"},
    {"knight and pawn ready to discover check on both sides",
     "k.......\n"
     ".n......\n"
     "..B.....\n"
     "........\n"
     "........\n"
     "........\n"
     "....P...\n"
     "R...K..r\n"},
    {"double check on the white king",
     "....k...\n"
     "........\n"
     "........\n"
     "........\n"
     "....r...\n"
     "........\n"
     "...n....\n"
     "b...K...\n"},
    {"pinned piece may take its pinner or slide along the line",
     "....k...\n"
     "....q...\n"
     "........\n"
     "........\n"
     "....Q...\n"
     "........\n"
     "........\n"
     "....K...\n"},
    {"a king stepping back along a rook's line stays attacked",
     "........\n"
     "...k....\n"
     "........\n"
     "........\n"
     "r...K...\n"
     "........\n"
     "........\n"
     "........\n"},
    {"two pieces between king and slider: no pin",
     "...k....\n"
     "........\n"
     "...p....\n"
     "...N....\n"
     "........\n"
     "...R....\n"
     "........\n"
     "...K....\n"},
    {"pawns check only diagonally forward",
     "........\n"
     "...k....\n"
     "..P.P...\n"
     "...P....\n"
     "........\n"
     "...p....\n"
     "..p.....\n"
     "...K....\n"},
};

std::vector<CCompactBoard> Boards() {
    std::vector<CCompactBoard> boards;
    for (const Case& c : kPositions) {
        CSearchBoard search;
        search.CopyFrom(*BoardFromText(c.board));
        boards.emplace_back().Load(search);
    }
    std::mt19937 random(4242);
    for (int i = 0; i < 300; ++i) boards.emplace_back().Load(RandomSearchBoard(random));
    return boards;
}

std::string Name(size_t index) {
    return index < std::size(kPositions) ? kPositions[index].name : "random board " + std::to_string(index);
}

bool HasOneKing(const CCompactBoard& board, uint8_t colour) { return IsSingleBit(board.byKind[colour][kKing]); }

// Every generated move of `mover`, played on the board, with the answer of `test` afterwards.
template <class Test>
void ForEachPlayedMove(CCompactBoard& board, uint8_t mover, Test test) {
    for (uint64_t own = board.byColour[mover]; own; own &= own - 1) {
        const int from = std::countr_zero(own);
        const uint8_t piece = board.squares[from];
        uint8_t targets[CCompactBoard::kMaxTargets];
        const int count = board.GenerateTargets(from, targets);
        for (int i = 0; i < count; ++i) {
            const uint8_t captured = board.Make(from, targets[i]);
            test(piece, from, targets[i]);
            board.Unmake(from, targets[i], captured);
        }
    }
}

}  // namespace

TEST(KingLines, BetweenAndLineTablesFollowRowsColumnsAndDiagonals) {
    for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 64; ++b) {
            const int dr = b / 8 - a / 8, dc = b % 8 - a % 8;
            const bool aligned = a != b && (dr == 0 || dc == 0 || dr == dc || dr == -dc);
            uint64_t between = 0, line = 0;
            if (aligned) {
                const int stepR = (dr > 0) - (dr < 0), stepC = (dc > 0) - (dc < 0);
                for (int r = a / 8 + stepR, c = a % 8 + stepC; r != b / 8 || c != b % 8; r += stepR, c += stepC)
                    between |= uint64_t{1} << (r * 8 + c);
                for (int s = 0; s < 64; ++s) {
                    const int sr = s / 8 - a / 8, sc = s % 8 - a % 8;
                    if (sr * stepC == sc * stepR) line |= uint64_t{1} << s;
                }
            }
            ASSERT_EQ(kLines.between[a][b], between) << a << " " << b;
            ASSERT_EQ(kLines.line[a][b], line) << a << " " << b;
        }
    }
}

// Checkers against each piece's own targets; the squares a piece would check from against the
// piece put there.
TEST(KingLines, CheckersAndCheckSquaresMatchThePiecesTargets) {
    std::vector<CCompactBoard> boards = Boards();
    for (size_t n = 0; n < boards.size(); ++n) {
        CCompactBoard& board = boards[n];
        for (uint8_t attacker : {0, 1}) {
            if (!HasOneKing(board, !attacker)) continue;
            const int king = board.KingSquare(!attacker);
            const CheckSquares checks = FindCheckSquares(board, king);
            uint64_t expected = 0;
            for (uint64_t pieces = board.byColour[attacker]; pieces; pieces &= pieces - 1) {
                const int from = std::countr_zero(pieces);
                if (CCompactBoard::Reaches(board.squares[from], from, king, board.occupied))
                    expected |= uint64_t{1} << from;
            }
            EXPECT_EQ(Checkers(board, checks, attacker), expected) << Name(n);
            // Every kind and pawn direction, from every square that a piece of the attacker could
            // stand on.
            for (uint8_t kind = 0; kind < 6; ++kind) {
                for (uint8_t up : {0, 1}) {
                    const uint8_t piece = static_cast<uint8_t>(kind | attacker << 3 | up << 5);
                    for (int from = 0; from < 64; ++from) {
                        if (from == king || (board.byColour[!attacker] >> from & 1)) continue;
                        const bool reaches =
                            CCompactBoard::Reaches(piece, from, king, board.occupied | uint64_t{1} << from);
                        ASSERT_EQ((checks.Of(piece) >> from & 1) != 0, reaches)
                            << Name(n) << ", kind " << int(kind) << " up " << int(up) << " on " << from;
                    }
                }
            }
        }
    }
}

// Out of check, a move gives check exactly when it ends on a check square of its piece or moves
// a lone blocker of the mover off its line to the enemy king.
TEST(KingLines, ChecksPredictedForEveryMoveMatchTheCheckTest) {
    std::vector<CCompactBoard> boards = Boards();
    int discovered = 0;
    for (size_t n = 0; n < boards.size(); ++n) {
        CCompactBoard& board = boards[n];
        for (uint8_t mover : {0, 1}) {
            const uint8_t defender = !mover;
            if (!HasOneKing(board, defender) || board.IsInCheck(defender)) continue;
            const int king = board.KingSquare(defender);
            const CheckSquares checks = FindCheckSquares(board, king);
            const uint64_t openers = LoneBlockers(board, king, mover) & board.byColour[mover];
            ForEachPlayedMove(board, mover, [&](uint8_t piece, int from, int to) {
                const bool direct = checks.Of(piece) >> to & 1;
                const bool opened = (openers >> from & 1) && !(kLines.line[king][from] >> to & 1);
                discovered += opened && !direct;
                ASSERT_EQ(direct || opened, board.IsInCheck(defender)) << Name(n) << ", " << from << "-" << to;
            });
        }
    }
    EXPECT_GT(discovered, 0) << "no position tried a discovered check";
}

// With one king, LegalMasks keeps exactly the targets after which the king is not attacked: a king
// step off the attacked squares around it, an answer to a single check, nothing but the king in
// double check, and a pinned piece on its line.
TEST(KingLines, LegalMasksKeepExactlyTheMovesThatLeaveTheKingUnattacked) {
    std::vector<CCompactBoard> boards = Boards();
    int pinnedMoves = 0, doubleChecks = 0;
    for (size_t n = 0; n < boards.size(); ++n) {
        CCompactBoard& board = boards[n];
        for (uint8_t mover : {0, 1}) {
            if (!HasOneKing(board, mover)) continue;
            const LegalMasks legal(board, mover, true);
            const uint64_t checkers = Checkers(board, FindCheckSquares(board, legal.king), !mover);
            doubleChecks += checkers && !IsSingleBit(checkers);
            uint64_t expected[64] = {};
            ForEachPlayedMove(board, mover, [&](uint8_t, int from, int to) {
                if (!board.IsInCheck(mover)) expected[from] |= uint64_t{1} << to;
                pinnedMoves += legal.pinned >> from & 1;
            });
            for (uint64_t own = board.byColour[mover]; own; own &= own - 1) {
                const int from = std::countr_zero(own);
                ASSERT_EQ(legal.Targets(board, from), expected[from]) << Name(n) << ", piece on " << from;
            }
        }
    }
    EXPECT_GT(pinnedMoves, 0);
    EXPECT_GT(doubleChecks, 0);
}

// Any part of a piece's targets comes out of VisitInOrder in GenerateTargets' order, the walk
// stops when asked, and TargetsBefore holds exactly the targets listed before each one.
TEST(KingLines, TargetOrderFromMasksMatchesGeneration) {
    std::vector<CCompactBoard> boards = Boards();
    for (size_t n = 0; n < boards.size(); ++n) {
        const CCompactBoard& board = boards[n];
        for (int square = 0; square < 64; ++square) {
            uint8_t list[CCompactBoard::kMaxTargets];
            const int count = board.GenerateTargets(square, list);
            uint64_t all = 0, everyOther = 0;
            for (int i = 0; i < count; ++i) {
                all |= uint64_t{1} << list[i];
                if (i % 2) everyOther |= uint64_t{1} << list[i];
            }
            ASSERT_EQ(board.TargetMask(square), all) << Name(n) << ", square " << square;
            for (uint64_t part : {all, everyOther}) {
                std::vector<int> expected, visited;
                for (int i = 0; i < count; ++i)
                    if (part >> list[i] & 1) expected.push_back(list[i]);
                EXPECT_TRUE(board.VisitInOrder(square, part, [&](int to) { return visited.push_back(to), true; }));
                ASSERT_EQ(visited, expected) << Name(n) << ", square " << square;
            }
            if (count > 1) {
                int seen = 0;
                EXPECT_FALSE(board.VisitInOrder(square, all, [&](int) { return ++seen < 2; }));
                EXPECT_EQ(seen, 2);
            }
            uint64_t before = 0;
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(TargetsBefore(board, square, list[i]) & all, before)
                    << Name(n) << ", " << square << "-" << int(list[i]);
                before |= uint64_t{1} << list[i];
            }
        }
    }
}

// The perft that counts the last ply from these masks, against the rules' perft, which plays
// every move on a copied board: the positions above with either side to move, and a
// double-stepped pawn taken from the square it passed over by a pinned piece, by a piece that
// answers a check, and by a king.
TEST(KingLines, PerftFromTheMasksMatchesTheRules) {
    struct Target {
        const char* name;
        const char* board;
        uint8_t colour;
        int row, col;  // the double-stepped pawn's square, the rules' en-passant target
    };
    std::vector<Target> targets = {
        {"pinned bishop may take the pawn from its pin line",
         ".....b.k\n"
         "........\n"
         "........\n"
         "...p....\n"
         ".B......\n"
         "K.......\n"
         "........\n"
         "........\n",
         0, 3, 3},
        {"taking the pawn from behind does not answer its check",
         "........\n"
         "....k...\n"
         "........\n"
         "........\n"
         "..p.....\n"
         ".N.K....\n"
         "........\n"
         "........\n",
         0, 4, 2},
        {"the king takes the pawn by stepping behind it",
         "....k...\n"
         "........\n"
         "........\n"
         "...pK...\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n",
         0, 3, 3},
    };
    for (const Case& c : kPositions)
        for (uint8_t colour : {0, 1}) targets.push_back({c.name, c.board, colour, -1, -1});
    for (const Target& t : targets) {
        auto board = BoardFromText(t.board);
        board->enPassantRow = t.row;
        board->enPassantCol = t.col;
        for (int depth = 1; depth <= 3; ++depth)
            EXPECT_EQ(CompactPerft(*board, t.colour, depth), Perft(*board, t.colour, depth))
                << t.name << ", colour " << int(t.colour) << ", depth " << depth;
    }
}
