// The check test, the mate test and the evaluation of the compact board.
#include "ai/evaluation.h"

#include "ai/compact_board.h"
#include "ai/compact_tables.h"
#include "ai/king_lines.h"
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
    const uint64_t kings = byKind[colour][kKing];
    if (IsSingleBit(kings)) {
        // A king's step escapes most often, and is the cheapest to test.
        const int king = std::countr_zero(kings);
        const uint64_t lifted = occupied & ~kings;
        for (uint64_t steps = TargetMask(king); steps; steps &= steps - 1)
            if (!Attacks(!colour, std::countr_zero(steps), lifted)) return true;
        const LegalMasks legal(*this, colour, true);
        for (uint64_t others = byColour[colour] & ~kings; others; others &= others - 1)
            if (legal.Targets(*this, std::countr_zero(others))) return true;
        return false;
    }
    // A colour without a king is tested on square 0, and with two kings a king's move may change
    // which one counts: every move is tried.
    uint8_t targets[kMaxTargets];
    // Kings first: the answer does not depend on the order, and king moves escape most often.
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
