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
    uint64_t between[64][64] = {};     // the squares strictly between two squares of one line
    uint64_t line[64][64] = {};        // the whole line across the board through two squares
    uint64_t earlierRays[8][64] = {};  // the rays of the direction codes below one, from a square
};

constexpr LineTables BuildLineTables() {
    LineTables t{};
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 8; ++d) {
            const uint64_t across = kTables.rays[d][s] | kTables.rays[(d + 4) % 8][s] | uint64_t{1} << s;
            for (int later = d + 1; later < 8; ++later) t.earlierRays[later][s] |= kTables.rays[d][s];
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

// The stretches from `king` to each slider of `attacker` on its lines, the slider included: what
// LoneBlockers reads, so a move that neither starts nor ends there, nor brings a slider of
// `attacker` onto one of the king's lines, leaves its answer as it was.
inline uint64_t SniperStretches(const CCompactBoard& board, int king, uint8_t attacker) {
    const uint64_t(&piece)[6] = board.byKind[attacker];
    uint64_t snipers = (kTables.orthogonalLines[king] & (piece[kQueen] | piece[kRook])) |
                       (kTables.diagonalLines[king] & (piece[kQueen] | piece[kBishop]));
    uint64_t stretches = 0;
    for (; snipers; snipers &= snipers - 1) {
        const int sniper = std::countr_zero(snipers);
        stretches |= kLines.between[king][sniper] | uint64_t{1} << sniper;
    }
    return stretches;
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

// Which moves of a side with a king leave that king (its last in row-major order) unattacked,
// with the one piece moved: a king step must avoid the attacked squares around it; in check,
// anything else must take the only checker or step between it and the king, and nothing but the
// king moves out of a double check; a lone blocker must stay on its line. With two kings a king's
// move may change which one counts, so callers try those on the board.
struct LegalMasks {
    int king = 0;
    uint64_t pinned = 0;              // the side's pieces alone between the king and an enemy slider
    uint64_t answers = ~uint64_t{0};  // where anything but the king may end

    LegalMasks() = default;  // for a side without a king, whose moves are tried on the board
    LegalMasks(const CCompactBoard& board, uint8_t side, bool mayBeInCheck)
        : LegalMasks(board, side, mayBeInCheck,
                     LoneBlockers(board, board.KingSquare(side), !side) & board.byColour[side]) {}
    // With the pinned pieces known already.
    LegalMasks(const CCompactBoard& board, uint8_t side, bool mayBeInCheck, uint64_t pinnedPieces)
        : king(board.KingSquare(side)), pinned(pinnedPieces) {
        if (!mayBeInCheck) return;
        const uint64_t checkers = Checkers(board, FindCheckSquares(board, king), !side);
        if (checkers) answers = IsSingleBit(checkers) ? checkers | kLines.between[king][std::countr_zero(checkers)] : 0;
    }

    // The legal targets of the side's piece on `from`, among its `targets` (TargetMask).
    uint64_t Targets(const CCompactBoard& board, int from) const {
        return Targets(board, from, board.TargetMask(from));
    }
    uint64_t Targets(const CCompactBoard& board, int from, uint64_t targets) const {
        if (from == king) return targets & ~AttackedAround(board, king, !CCompactBoard::Colour(board.squares[king]));
        return targets & (pinned >> from & 1 ? answers & kLines.line[king][from] : answers);
    }
};

// The squares that come before `target` in the generation order of the piece on `square`
// (GenerateTargets), among all it could list.
inline uint64_t TargetsBefore(const CCompactBoard& board, int square, int target) {
    auto tableBefore = [&](const TargetTable& order) {
        uint64_t before = 0;
        for (int i = 0; i < order.count && order.squares[i] != target; ++i) before |= uint64_t{1} << order.squares[i];
        return before;
    };
    const uint8_t piece = board.squares[square];
    switch (CCompactBoard::Kind(piece)) {
        case kKing: return tableBefore(kTables.kingTargets[square]);
        case kKnight: return tableBefore(kTables.knightTargets[square]);
        case kPawn: break;
        default: return kLines.earlierRays[kTables.direction[square][target]][square] | kLines.between[square][target];
    }
    // The double step, the single step, then the captures toward column 0 and column 7.
    const int one = square + (CCompactBoard::ForwardIsUp(piece) ? 8 : -8);
    uint64_t before = 0;
    for (int to : {2 * one - square, one, one - 1, one + 1}) {
        if (to == target) break;
        if (to >= 0 && to < 64) before |= uint64_t{1} << to;
    }
    return before;
}
