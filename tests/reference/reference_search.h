// The computer's search written the slow, literal way, as the yardstick for the fast one: every
// node makes its own copy of the board, every piece's targets come as a separately allocated list
// of separately allocated targets, and every node evaluates its position with both check tests
// and both mate tests, used or not. Squares emptied by a move keep their stale colour bytes; a
// square holds a piece only when its type is not 99. Not part of the game: tests, the benchmark
// and the analysis tool's --literal mode link it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ai/search.h"
#include "ai/search_board.h"

struct CTarget {
    int32_t col;
    int32_t row;
};

struct CTargetList {
    int32_t count = 0;
    std::array<std::unique_ptr<CTarget>, 32> targets;
    void Add(int32_t col, int32_t row);
};

class CReferenceSearch {
public:
    CReferenceSearch(uint8_t colour, int depth, uint32_t deadline);

    SearchResult Run(const CSearchBoard& board);

    // The mate tests of each node's evaluation try moves on the given board and restore it.
    int32_t SearchMax(CSearchBoard& board, int depth, int32_t bound);
    int32_t SearchMin(CSearchBoard& board, int depth, int32_t bound);

    // The targets of the piece on `square` at (row, col); no list for an empty square.
    std::unique_ptr<CTargetList> GenerateTargets(const CSearchSquare& square, int row, int col,
                                                 const CSearchBoard& board) const;
    int32_t Evaluate(CSearchBoard& board, uint8_t colour) const;
    bool IsInCheck(uint8_t colour, const CSearchBoard& board) const;
    bool IsMated(uint8_t colour, CSearchBoard& board) const;

private:
    uint8_t colour;
    int depth;
    uint32_t deadline;
    SearchResult result;
};

// A result as one line (found, squares, value, call counts), for comparisons that show the difference.
std::string DescribeResult(const SearchResult& result);
