// The check test, the mate test and the evaluation of the compact board.
#include "ai/evaluation.h"

#include "ai/compact_board.h"
#include "ai/compact_tables.h"
#include "rules/pieces.h"

namespace {

// Whether a pawn of `attacker` steps forward onto the empty `square`: one step, or two from an
// unmoved pawn over an empty square.
bool PawnPushesOnto(const CCompactBoard& board, int square, uint8_t attacker) {
    const uint64_t pawns = board.byKind[attacker][kPawn];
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
    return pushes(pawns & board.pawnsForwardUp, 1) || pushes(pawns & ~board.pawnsForwardUp, -1);
}

}  // namespace

bool CCompactBoard::Attacks(uint8_t attacker, int square, uint64_t occupancy) const {
    const uint64_t(&enemy)[6] = byKind[attacker];
    if (kTables.knightMask[square] & enemy[kKnight]) return true;
    if (kTables.kingMask[square] & enemy[kKing]) return true;
    if ((enemy[kPawn] & pawnsForwardUp & kTables.pawnUpSources[square]) ||
        (enemy[kPawn] & ~pawnsForwardUp & kTables.pawnDownSources[square]))
        return true;
    const uint64_t straight = enemy[kQueen] | enemy[kRook];
    if ((kTables.orthogonalLines[square] & straight) && (OrthogonalAttacks(square, occupancy) & straight)) return true;
    const uint64_t diagonal = enemy[kQueen] | enemy[kBishop];
    return (kTables.diagonalLines[square] & diagonal) && (DiagonalAttacks(square, occupancy) & diagonal);
}

bool CCompactBoard::IsInCheck(uint8_t colour) const {
    const int king = KingSquare(colour);
    const uint8_t attacker = !colour;
    const uint8_t onKing = squares[king];
    if (onKing != kEmpty) {
        // No generator lists a square holding a piece of the generating side.
        return Colour(onKing) != attacker && Attacks(attacker, king, occupied);
    }
    // An empty king square (a colour without a king): pawns reach it by their forward steps,
    // not by taking, and everything else as usual.
    const uint64_t(&enemy)[6] = byKind[attacker];
    if (kTables.knightMask[king] & enemy[kKnight]) return true;
    if (kTables.kingMask[king] & enemy[kKing]) return true;
    for (int dir = 0; dir < 8; ++dir)
        if (SliderBehind(king, dir, attacker)) return true;
    return PawnPushesOnto(*this, king, attacker);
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
