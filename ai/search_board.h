// The computer's own copy of a position, independent of CBoard: 64 squares of four bytes in
// row-major order (row 0 columns 0-7 first) and the two offset tables. This is the layout the
// search is defined on; the fast search (compact_board.h) loads its working board from it.
#pragma once

#include <cstdint>

#include "rules/board.h"

struct CSearchSquare {
    uint8_t type = 99;  // 0 king .. 5 pawn, 99 empty
    uint8_t colour = 0;
    bool hasNotMoved = false;
    bool forwardIsUp = false;  // pawns advance toward row 7
};

class CSearchBoard {
public:
    static constexpr uint8_t kEmpty = 99;

    CSearchBoard();  // every square empty (type 99, the other bytes 0), both tables filled

    // Both copies take occupied squares only, so they are meant for a freshly made board.
    void CopyFrom(const CBoard& board);
    void CopyFrom(const CSearchBoard& board);

    CSearchSquare& At(int row, int col) { return squares[row * 8 + col]; }
    const CSearchSquare& At(int row, int col) const { return squares[row * 8 + col]; }

    CSearchSquare squares[64];
    CBoardOffset stepOffsets[8];    // (column step, row step) per direction code
    CBoardOffset knightOffsets[8];  // (column step, row step) per knight jump index
};
