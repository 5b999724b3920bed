// The check test, the mate test and the evaluation of the compact board.
#include "ai/evaluation.h"

#include "ai/compact_board.h"
#include "ai/compact_tables.h"
#include "rules/pieces.h"

namespace {

// Pawns only take diagonally forward, but a pawn's forward steps are targets too: they matter
// when the square tested is empty, which happens for a colour without a king (square 0).
bool PawnTargets(const CCompactBoard& board, int square, uint8_t attacker, bool squareEmpty) {
    const uint64_t pawns = board.byKind[attacker][kPawn];
    const uint64_t up = pawns & board.pawnsForwardUp;
    const uint64_t down = pawns & ~board.pawnsForwardUp;
    if (!squareEmpty) return (up & kTables.pawnUpSources[square]) || (down & kTables.pawnDownSources[square]);
    const int row = square >> 3;
    auto pushes = [&](uint64_t movers, int forward) {
        const int oneBack = square - 8 * forward;
        if (row - forward < 0 || row - forward > 7) return false;
        if (movers >> oneBack & 1) return true;
        const int twoBack = oneBack - 8 * forward;
        if (row - 2 * forward < 0 || row - 2 * forward > 7) return false;
        return (movers >> twoBack & 1) && CCompactBoard::Unmoved(board.squares[twoBack]) &&
               board.squares[oneBack] == CCompactBoard::kEmpty;
    };
    return pushes(up, 1) || pushes(down, -1);
}

}  // namespace

bool CCompactBoard::SliderBehind(int square, int dir, uint8_t attacker) const {
    const int first = FirstOccupied(square, dir);
    if (first < 0) return false;
    const uint8_t piece = squares[first];
    if (Colour(piece) != attacker) return false;
    const uint8_t kind = Kind(piece);
    return kind == kQueen || kind == (dir % 2 ? kRook : kBishop);
}

bool CCompactBoard::PieceAttacksOccupied(int from, int target) const {
    const uint8_t piece = squares[from];
    const uint64_t targetBit = uint64_t{1} << target;
    switch (Kind(piece)) {
        case kKing: return (kTables.kingMask[from] & targetBit) != 0;
        case kKnight: return (kTables.knightMask[from] & targetBit) != 0;
        case kPawn:
            return ((ForwardIsUp(piece) ? kTables.pawnUpSources[target] : kTables.pawnDownSources[target]) >> from) & 1;
        default: {
            const int dir = kTables.direction[from][target];
            if (dir < 0) return false;
            const uint8_t kind = Kind(piece);
            if (kind != kQueen && kind != (dir % 2 ? kRook : kBishop)) return false;
            return FirstOccupied(from, dir) == target;
        }
    }
}

bool CCompactBoard::IsInCheck(uint8_t colour) const {
    const int king = KingSquare(colour);
    const uint8_t attacker = !colour;
    const uint8_t onKing = squares[king];
    // No generator lists a square holding a piece of the generating side.
    if (onKing != kEmpty && Colour(onKing) == attacker) return false;
    const uint64_t(&enemy)[6] = byKind[attacker];
    if (kTables.knightMask[king] & enemy[kKnight]) return true;
    if (kTables.kingMask[king] & enemy[kKing]) return true;
    if (kTables.orthogonalLines[king] & (enemy[kQueen] | enemy[kRook])) {
        for (int dir = 1; dir < 8; dir += 2)
            if (SliderBehind(king, dir, attacker)) return true;
    }
    if (kTables.diagonalLines[king] & (enemy[kQueen] | enemy[kBishop])) {
        for (int dir = 0; dir < 8; dir += 2)
            if (SliderBehind(king, dir, attacker)) return true;
    }
    return PawnTargets(*this, king, attacker, onKing == kEmpty);
}

bool CCompactBoard::HasEscape(uint8_t colour) {
    uint8_t targets[kMaxTargets];
    // Kings first: the answer does not depend on the order, and king moves escape most often.
    const uint64_t kings = byKind[colour][kKing];
    for (uint64_t group : {kings, byColour[colour] & ~kings}) {
        for (; group; group &= group - 1) {
            const int from = std::countr_zero(group);
            const int count = GenerateTargets(from, targets);
            for (int i = 0; i < count; ++i) {
                const uint8_t captured = Make(from, targets[i]);
                const bool attacked = IsInCheck(colour);
                Unmake(from, targets[i], captured);
                if (!attacked) return true;
            }
        }
    }
    return false;
}

bool CCompactBoard::IsMated(uint8_t colour) {
    if (HasPieceBesidesKing(colour) && !IsInCheck(colour)) return false;
    return !HasEscape(colour);
}

int32_t CCompactBoard::Evaluate(uint8_t colour) {
    int32_t score[2];
    for (uint8_t side : {0, 1}) {
        const uint8_t other = !side;
        score[side] = material[side];
        if (IsInCheck(other)) score[side] += kCheckBonus;
        if (IsMated(other)) score[side] += kMateBonus;
    }
    return colour ? score[1] - score[0] : score[0] - score[1];
}
