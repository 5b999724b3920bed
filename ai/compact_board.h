// The fast search's working board: one byte per square plus bitboards (bit = row * 8 + col, so
// rising bit order is row-major order), kept in step by in-place make and unmake. Its target
// generation, check test, mate test and evaluation give exactly the answers of the four-byte
// search board's definitions: a square "holds" a piece only when it is occupied, a colour
// without a king has its king taken as square (0, 0), and pawns keep their unmoved flag.
#pragma once

#include <bit>
#include <cstdint>

#include "ai/search_board.h"

class CCompactBoard {
public:
    // A piece byte: kind in bits 0-2, colour in bit 3, hasNotMoved in bit 4, forwardIsUp in bit 5.
    static constexpr uint8_t kEmpty = 0xFF;
    static constexpr int kMaxTargets = 28;  // a queen in the centre has 27

    static constexpr uint8_t Kind(uint8_t piece) { return piece & 7; }
    static constexpr uint8_t Colour(uint8_t piece) { return (piece >> 3) & 1; }
    static constexpr bool Unmoved(uint8_t piece) { return (piece >> 4) & 1; }
    static constexpr bool ForwardIsUp(uint8_t piece) { return (piece >> 5) & 1; }

    void Load(const CSearchBoard& board);

    // Moves the piece's byte unchanged to `to` and empties `from`; returns what stood on `to`.
    uint8_t Make(int from, int to);
    void Unmake(int from, int to, uint8_t captured);

    // The targets of the piece on `square`, in generation order, into `out`; returns the count.
    int GenerateTargets(int square, uint8_t* out) const;

    // The last king of `colour` in row-major order, or square 0 when it has none.
    int KingSquare(uint8_t colour) const;
    // True when some piece of the other colour lists the king square among its targets.
    bool IsInCheck(uint8_t colour) const;
    bool HasPieceBesidesKing(uint8_t colour) const { return (byColour[colour] & ~byKind[colour][0]) != 0; }
    // A side with other pieces is mated only in check with no move ending the check; a bare
    // king (or a side with nothing left) whenever none of its moves leaves it unattacked.
    bool IsMated(uint8_t colour);
    // True when some move of `colour` leaves its king square unattacked.
    bool HasEscape(uint8_t colour);
    // Material plus 50 for giving check and 100000 for giving mate, for `colour` minus the other.
    int32_t Evaluate(uint8_t colour);

    // The first occupied square from `square` along direction `dir`, or -1.
    int FirstOccupied(int square, int dir) const;
    // True when a slider of `attacker` stands first along `dir` from `square` and moves that way.
    bool SliderBehind(int square, int dir, uint8_t attacker) const;
    // True when the piece on `from` lists the occupied enemy square `target` among its targets.
    bool PieceAttacksOccupied(int from, int target) const;

    uint8_t squares[64];
    uint64_t occupied = 0;
    uint64_t byColour[2] = {};
    uint64_t byKind[2][6] = {};
    uint64_t pawnsForwardUp = 0;  // pawns advancing toward row 7; the others advance toward row 0
    int32_t material[2] = {};
};

// Direction code from one square to another on the same row, column or diagonal, else -1.
int DirectionBetween(int from, int to);
