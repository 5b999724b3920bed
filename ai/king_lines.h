// What every move needs to know about a king, worked out once per position as strong engines do:
// the squares from which each kind of enemy piece would attack it, the pieces standing alone
// between it and an enemy slider (its own pieces are pinned there; an enemy piece there opens a
// check when it steps off the line), and which of the squares around it the enemy attacks. With
// these a move's legality and whether it gives check are a few bit tests instead of ray walks.
#pragma once

#include <bit>
#include <cstdint>

#include "ai/compact_board.h"
#include "ai/compact_tables.h"
#include "rules/pieces.h"

struct LineTables {
    uint64_t between[64][64] = {};  // the squares strictly between two squares of one line
    uint64_t line[64][64] = {};     // the whole line across the board through two squares
};

constexpr LineTables BuildLineTables() {
    LineTables t{};
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 8; ++d) {
            const uint64_t across = kTables.rays[d][s] | kTables.rays[(d + 4) % 8][s] | uint64_t{1} << s;
            for (uint64_t ray = kTables.rays[d][s]; ray; ray &= ray - 1) {
                const int to = std::countr_zero(ray);
                t.between[s][to] = (kTables.rays[d][s] ^ kTables.rays[d][to]) & ~(uint64_t{1} << to);
                t.line[s][to] = across;
            }
        }
    }
    return t;
}

inline constexpr LineTables kLines = BuildLineTables();

// The squares from which each kind of piece would attack a king, with the board's occupancy.
struct CheckSquares {
    uint64_t byKind[6] = {};  // pawns: those advancing toward row 7
    uint64_t downPawns = 0;   // pawns advancing toward row 0

    uint64_t Of(uint8_t piece) const {
        const uint8_t kind = CCompactBoard::Kind(piece);
        return kind == kPawn && !CCompactBoard::ForwardIsUp(piece) ? downPawns : byKind[kind];
    }
};

inline CheckSquares FindCheckSquares(const CCompactBoard& board, int king) {
    CheckSquares checks;
    const uint64_t straight = OrthogonalAttacks(king, board.occupied);
    const uint64_t diagonal = DiagonalAttacks(king, board.occupied);
    checks.byKind[kKing] = kTables.kingMask[king];
    checks.byKind[kQueen] = straight | diagonal;
    checks.byKind[kRook] = straight;
    checks.byKind[kBishop] = diagonal;
    checks.byKind[kKnight] = kTables.knightMask[king];
    checks.byKind[kPawn] = kTables.pawnUpSources[king];
    checks.downPawns = kTables.pawnDownSources[king];
    return checks;
}

// The pieces of `attacker` that attack the king now.
inline uint64_t Checkers(const CCompactBoard& board, const CheckSquares& checks, uint8_t attacker) {
    const uint64_t(&piece)[6] = board.byKind[attacker];
    uint64_t found =
        ((checks.byKind[kPawn] & board.pawnsForwardUp) | (checks.downPawns & ~board.pawnsForwardUp)) & piece[kPawn];
    for (int kind = kKing; kind < kPawn; ++kind) found |= checks.byKind[kind] & piece[kind];
    return found;
}

// The pieces of either colour standing alone between `king` and a slider of `attacker` that moves
// along their line.
inline uint64_t LoneBlockers(const CCompactBoard& board, int king, uint8_t attacker) {
    const uint64_t(&piece)[6] = board.byKind[attacker];
    uint64_t snipers = (kTables.orthogonalLines[king] & (piece[kQueen] | piece[kRook])) |
                       (kTables.diagonalLines[king] & (piece[kQueen] | piece[kBishop]));
    uint64_t blockers = 0;
    for (; snipers; snipers &= snipers - 1) {
        const uint64_t between = kLines.between[king][std::countr_zero(snipers)] & board.occupied;
        if (IsSingleBit(between)) blockers |= between;
    }
    return blockers;
}

// The squares around `king`, but for those its own pieces hold, that `attacker` attacks with the
// king lifted, so that a step along a slider's line away from the slider counts as attacked.
inline uint64_t AttackedAround(const CCompactBoard& board, int king, uint8_t attacker) {
    const uint64_t lifted = board.occupied & ~(uint64_t{1} << king);
    uint64_t attacked = 0;
    for (uint64_t around = kTables.kingMask[king] & ~board.byColour[!attacker]; around; around &= around - 1) {
        const int square = std::countr_zero(around);
        if (board.Attacks(attacker, square, lifted)) attacked |= uint64_t{1} << square;
    }
    return attacked;
}
