// A move as a path: a start square and the single-square steps the piece walks, each one of the
// eight compass direction codes. The animated move execution walks that path; the destination is
// derived from it. A move list holds the moves of one piece in generation order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

// Row and column change of each direction code 0..7 (0 is row -1 col +1, then clockwise on the
// screen: 1 col +1, 2 row +1 col +1, 3 row +1, 4 row +1 col -1, 5 col -1, 6 row -1 col -1, 7 row -1).
inline constexpr int kDirectionRowChange[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
inline constexpr int kDirectionColChange[8] = {1, 1, 1, 0, -1, -1, -1, 0};

inline constexpr bool IsOnBoard(int row, int col) { return row >= 0 && row < 8 && col >= 0 && col < 8; }

struct CMove {
    static constexpr int kMaxSteps = 16;

    bool special = false;  // castling
    int32_t fromRow = 0;   // advanced step by step while the move is played
    int32_t fromCol = 0;
    int32_t stepCount = 0;
    int32_t steps[kMaxSteps] = {};  // direction codes; a knight's single entry is its jump index
    int32_t toRow = 0;
    int32_t toCol = 0;

    void CopyFrom(const CMove& other);
    void AddStep(int32_t code);  // ignored once the path is full
    void ComputeDestination();   // walks the path; not for knight or castling moves
};

struct CMoveList {
    static constexpr int kCapacity = 32;

    int32_t count = 0;
    std::array<std::unique_ptr<CMove>, kCapacity> moves;

    int32_t Add(std::unique_ptr<CMove> move);  // returns the new count; ignored when full
    void FreeMoves();
};
