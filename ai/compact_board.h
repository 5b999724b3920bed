// The fast search's working board: one byte per square plus bitboards (bit = row * 8 + col, so
// rising bit order is row-major order), kept in step by in-place make and unmake. Its target
// generation, check test, mate test and evaluation give exactly the answers of the four-byte
// search board's definitions: a square "holds" a piece only when it is occupied, a colour
// without a king has its king taken as square (0, 0), and pawns keep their unmoved flag.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>

#include "ai/compact_tables.h"
#include "ai/evaluation.h"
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
    inline uint8_t Make(int from, int to);
    inline void Unmake(int from, int to, uint8_t captured);
    // Puts `piece` on the empty `square`, and takes the piece off a square, returning it: for the
    // parts of a move that are not one piece's relocation (a pawn taken by the passed square, a
    // castling rook, a promotion), played and undone by the caller.
    inline void Put(int square, uint8_t piece);
    inline uint8_t Lift(int square);

    // The targets of the piece on `square`, in generation order, into `out`; returns the count.
    int GenerateTargets(int square, uint8_t* out) const;
    // The same targets as a bitboard, for callers that need no order.
    inline uint64_t TargetMask(int square) const;
    // Calls visit(target) for the squares of `targets`, some of the targets of the piece on
    // `square`, in generation order, until visit returns false; false when it did.
    template <class Visit>
    bool VisitInOrder(int square, uint64_t targets, Visit&& visit) const;

    // The last king of `colour` in row-major order, or square 0 when it has none.
    int KingSquare(uint8_t colour) const {
        const uint64_t kings = byKind[colour][0];
        return kings ? 63 - std::countl_zero(kings) : 0;
    }
    // True when some piece of the other colour lists the king square among its targets.
    bool IsInCheck(uint8_t colour) const;
    // True when some piece of `attacker` lists `square`, which holds a piece of the other colour,
    // among its targets, with exactly the squares of `occupancy` taken (the pieces read from
    // the board; every piece of `attacker` is among them).
    inline bool Attacks(uint8_t attacker, int square, uint64_t occupancy) const;
    bool HasPieceBesidesKing(uint8_t colour) const { return (byColour[colour] & ~byKind[colour][0]) != 0; }
    // A side with other pieces is mated only in check with no move ending the check; a bare
    // king (or a side with nothing left) whenever none of its moves leaves it unattacked.
    bool IsMated(uint8_t colour);
    // True when some move of `colour` leaves its king square unattacked.
    bool HasEscape(uint8_t colour);
    // Material plus 50 for giving check and 100000 for giving mate, for `colour` minus the other.
    int32_t Evaluate(uint8_t colour);

    // The first occupied square from `square` along direction `dir`, or -1; with `occupancy`,
    // as if exactly those squares were occupied.
    int FirstOccupied(int square, int dir) const { return FirstOccupiedIn(square, dir, occupied); }
    static int FirstOccupiedIn(int square, int dir, uint64_t occupancy) {
        const uint64_t blockers = kTables.rays[dir][square] & occupancy;
        if (!blockers) return -1;
        return kRayRises[dir] ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
    }
    // True when `piece` is a slider of `attacker` that moves along `dir`.
    static bool SlidesAlong(uint8_t piece, int dir, uint8_t attacker) {
        const uint8_t kind = Kind(piece);
        return piece != kEmpty && Colour(piece) == attacker && (kind == 1 || kind == (dir % 2 ? 2 : 3));
    }
    // True when a slider of `attacker` stands first along `dir` from `square` and moves that way.
    bool SliderBehind(int square, int dir, uint8_t attacker) const {
        const int first = FirstOccupied(square, dir);
        return first >= 0 && SlidesAlong(squares[first], dir, attacker);
    }
    // True when `piece`, standing on `from` with exactly the squares of `occupancy` taken, lists
    // `target`, which holds a piece of the other colour, among its targets.
    static bool Reaches(uint8_t piece, int from, int target, uint64_t occupancy) {
        switch (Kind(piece)) {
            case 0: return (kTables.kingMask[from] >> target) & 1;
            case 4: return (kTables.knightMask[from] >> target) & 1;
            case 5:
                return ((ForwardIsUp(piece) ? kTables.pawnUpSources[target] : kTables.pawnDownSources[target]) >>
                        from) &
                       1;
            default: {
                const int dir = kTables.direction[from][target];
                return dir >= 0 && SlidesAlong(piece, dir, Colour(piece)) &&
                       FirstOccupiedIn(from, dir, occupancy) == target;
            }
        }
    }

    uint8_t squares[64];
    uint64_t occupied = 0;
    uint64_t byColour[2] = {};
    uint64_t byKind[2][6] = {};
    uint64_t pawnsForwardUp = 0;  // pawns advancing toward row 7; the others advance toward row 0
    int32_t material[2] = {};
};

// Direction code from one square to another on the same row, column or diagonal, else -1.
inline int DirectionBetween(int from, int to) { return kTables.direction[from][to]; }

inline uint8_t CCompactBoard::Make(int from, int to) {
    const uint8_t piece = squares[from];
    const uint8_t captured = squares[to];
    const uint64_t fromBit = uint64_t{1} << from;
    const uint64_t toBit = uint64_t{1} << to;
    if (captured != kEmpty) {
        const uint8_t colour = Colour(captured);
        const uint8_t kind = Kind(captured);
        byColour[colour] &= ~toBit;
        byKind[colour][kind] &= ~toBit;
        pawnsForwardUp &= ~toBit;
        material[colour] -= kPieceValues[kind];
    }
    const uint64_t both = fromBit | toBit;
    byColour[Colour(piece)] ^= both;
    byKind[Colour(piece)][Kind(piece)] ^= both;
    if (pawnsForwardUp & fromBit) pawnsForwardUp ^= both;
    occupied = (occupied & ~fromBit) | toBit;
    squares[to] = piece;
    squares[from] = kEmpty;
    return captured;
}

inline void CCompactBoard::Unmake(int from, int to, uint8_t captured) {
    const uint8_t piece = squares[to];
    const uint64_t fromBit = uint64_t{1} << from;
    const uint64_t toBit = uint64_t{1} << to;
    const uint64_t both = fromBit | toBit;
    byColour[Colour(piece)] ^= both;
    byKind[Colour(piece)][Kind(piece)] ^= both;
    if (pawnsForwardUp & toBit) pawnsForwardUp ^= both;
    squares[from] = piece;
    squares[to] = captured;
    occupied |= fromBit;
    if (captured == kEmpty) {
        occupied &= ~toBit;
        return;
    }
    const uint8_t colour = Colour(captured);
    const uint8_t kind = Kind(captured);
    byColour[colour] |= toBit;
    byKind[colour][kind] |= toBit;
    if (kind == 5 && ForwardIsUp(captured)) pawnsForwardUp |= toBit;
    material[colour] += kPieceValues[kind];
}

inline void CCompactBoard::Put(int square, uint8_t piece) {
    const uint64_t bit = uint64_t{1} << square;
    const uint8_t colour = Colour(piece);
    const uint8_t kind = Kind(piece);
    squares[square] = piece;
    occupied |= bit;
    byColour[colour] |= bit;
    byKind[colour][kind] |= bit;
    if (kind == 5 && ForwardIsUp(piece)) pawnsForwardUp |= bit;
    material[colour] += kPieceValues[kind];
}

inline uint8_t CCompactBoard::Lift(int square) {
    const uint64_t bit = uint64_t{1} << square;
    const uint8_t piece = squares[square];
    const uint8_t colour = Colour(piece);
    const uint8_t kind = Kind(piece);
    squares[square] = kEmpty;
    occupied &= ~bit;
    byColour[colour] &= ~bit;
    byKind[colour][kind] &= ~bit;
    pawnsForwardUp &= ~bit;
    material[colour] -= kPieceValues[kind];
    return piece;
}

inline uint64_t CCompactBoard::TargetMask(int square) const {
    const uint8_t piece = squares[square];
    if (piece == kEmpty) return 0;
    const uint64_t own = byColour[Colour(piece)];
    switch (Kind(piece)) {
        case 0: return kTables.kingMask[square] & ~own;
        case 1: return (OrthogonalAttacks(square, occupied) | DiagonalAttacks(square, occupied)) & ~own;
        case 2: return OrthogonalAttacks(square, occupied) & ~own;
        case 3: return DiagonalAttacks(square, occupied) & ~own;
        case 4: return kTables.knightMask[square] & ~own;
        default: break;
    }
    // A pawn takes where a pawn of the other direction would take from; the shifts drop whatever
    // would leave the board past row 0 or row 7.
    const uint64_t empty = ~occupied;
    const uint64_t enemy = byColour[!Colour(piece)];
    const uint64_t bit = uint64_t{1} << square;
    if (ForwardIsUp(piece)) {
        const uint64_t one = (bit << 8) & empty;
        const uint64_t two = Unmoved(piece) ? (one << 8) & empty : 0;
        return one | two | (kTables.pawnDownSources[square] & enemy);
    }
    const uint64_t one = (bit >> 8) & empty;
    const uint64_t two = Unmoved(piece) ? (one >> 8) & empty : 0;
    return one | two | (kTables.pawnUpSources[square] & enemy);
}

inline bool CCompactBoard::Attacks(uint8_t attacker, int square, uint64_t occupancy) const {
    const uint64_t(&enemy)[6] = byKind[attacker];
    if (kTables.knightMask[square] & enemy[4]) return true;
    if (kTables.kingMask[square] & enemy[0]) return true;
    if ((enemy[5] & pawnsForwardUp & kTables.pawnUpSources[square]) ||
        (enemy[5] & ~pawnsForwardUp & kTables.pawnDownSources[square]))
        return true;
    const uint64_t straight = enemy[1] | enemy[2];
    if ((kTables.orthogonalLines[square] & straight) && (OrthogonalAttacks(square, occupancy) & straight)) return true;
    const uint64_t diagonal = enemy[1] | enemy[3];
    return (kTables.diagonalLines[square] & diagonal) && (DiagonalAttacks(square, occupancy) & diagonal);
}

// Visits the squares of `targets` along `dir` from `square`, nearest first: rising bit order on
// a rising ray, falling on a falling one.
template <int kDir, class Visit>
[[gnu::always_inline]] inline bool VisitRay(int square, uint64_t targets, Visit& visit) {
    uint64_t ray = targets & kTables.rays[kDir][square];
    if constexpr (kRayRises[kDir]) {
        for (; ray; ray &= ray - 1)
            if (!visit(std::countr_zero(ray))) return false;
    } else {
        for (; ray; ray &= ~(uint64_t{1} << 63 >> std::countl_zero(ray)))
            if (!visit(63 - std::countl_zero(ray))) return false;
    }
    return true;
}

template <class Visit>
bool CCompactBoard::VisitInOrder(int square, uint64_t targets, Visit&& visit) const {
    auto table = [&](const TargetTable& order) {
        for (int i = 0; i < order.count; ++i)
            if ((targets >> order.squares[i] & 1) && !visit(order.squares[i])) return false;
        return true;
    };
    const uint8_t piece = squares[square];
    switch (Kind(piece)) {
        case 0: return table(kTables.kingTargets[square]);
        case 1:
            return VisitRay<0>(square, targets, visit) && VisitRay<1>(square, targets, visit) &&
                   VisitRay<2>(square, targets, visit) && VisitRay<3>(square, targets, visit) &&
                   VisitRay<4>(square, targets, visit) && VisitRay<5>(square, targets, visit) &&
                   VisitRay<6>(square, targets, visit) && VisitRay<7>(square, targets, visit);
        case 2:
            return VisitRay<1>(square, targets, visit) && VisitRay<3>(square, targets, visit) &&
                   VisitRay<5>(square, targets, visit) && VisitRay<7>(square, targets, visit);
        case 3:
            return VisitRay<0>(square, targets, visit) && VisitRay<2>(square, targets, visit) &&
                   VisitRay<4>(square, targets, visit) && VisitRay<6>(square, targets, visit);
        case 4: return table(kTables.knightTargets[square]);
        default: break;
    }
    // A pawn's double step, single step, then its captures toward column 0 and column 7.
    const int one = square + (ForwardIsUp(piece) ? 8 : -8);
    for (int to : {2 * one - square, one, one - 1, one + 1})
        if (to >= 0 && to < 64 && (targets >> to & 1) && !visit(to)) return false;
    return true;
}
