#include "ai/search.h"

#include "ai/evaluation.h"
#include "platform/tick.h"

bool DeadlinePassed(uint32_t deadline) { return static_cast<int32_t>(Tick::Now() - deadline) > 0; }

CSearch::CSearch(const CSearchBoard& start, uint8_t computerColour, int depth, uint32_t searchDeadline)
    : colour(computerColour ? 1 : 0), opponent(computerColour ? 0 : 1), rootDepth(depth), deadline(searchDeadline) {
    board.Load(start);
}

SearchResult CSearch::Run() {
    result = SearchResult{};
    result.value = SearchMax(rootDepth, kRootBound);
    return result;
}

// Whether the side that has just moved from `from` to `to` left its own king square attacked.
// Without a check before the move, only a line opened through `from` can attack a king that
// stayed where it was; anything else gets the full test.
bool CSearch::MoverLeftInCheck(uint8_t mover, int from, int to, bool wasInCheck) {
    if (wasInCheck || !board.byKind[mover][0] || CCompactBoard::Kind(board.squares[to]) == 0)
        return board.IsInCheck(mover);
    const int king = board.KingSquare(mover);
    const int dir = DirectionBetween(king, from);
    return dir >= 0 && board.SliderBehind(king, dir, !mover);
}

// The value of a leaf reached by the opponent's move from `from` to `to`, which has just been
// found not to leave the opponent attacked. The computer was not attacked before that move.
int32_t CSearch::EvaluateLeaf(bool computerInCheck) {
    int32_t own = board.material[colour];
    int32_t other = board.material[opponent];
    // The opponent is not in check, so it can be mated only as a bare king.
    if (!board.HasPieceBesidesKing(opponent) && !board.HasEscape(opponent)) own += kMateBonus;
    if (computerInCheck) {
        other += kCheckBonus;
        if (!board.HasEscape(colour)) other += kMateBonus;
    } else if (!board.HasPieceBesidesKing(colour) && !board.HasEscape(colour)) {
        other += kMateBonus;
    }
    return own - other;
}

int32_t CSearch::SearchMax(int depth, int32_t bound) {
    ++result.maxCalls;
    if (depth <= 0) return board.Evaluate(colour);
    int32_t best = kMaxStart;
    const bool inCheck = board.IsInCheck(colour);
    uint8_t targets[CCompactBoard::kMaxTargets];
    for (uint64_t own = board.byColour[colour]; own; own &= own - 1) {
        const int from = std::countr_zero(own);
        const int count = board.GenerateTargets(from, targets);
        for (int i = 0; i < count; ++i) {
            const int to = targets[i];
            const uint8_t captured = board.Make(from, to);
            if (MoverLeftInCheck(colour, from, to, inCheck)) {
                board.Unmake(from, to, captured);
                continue;
            }
            const int32_t v = SearchMin(depth - 1, best);
            board.Unmake(from, to, captured);
            if (v >= bound) return v;
            if (v > best) {
                best = v;
                if (depth == rootDepth) {
                    result.found = true;
                    result.fromRow = from / 8;
                    result.fromCol = from % 8;
                    result.toRow = to / 8;
                    result.toCol = to % 8;
                }
            }
        }
    }
    return best;
}

int32_t CSearch::SearchMin(int depth, int32_t bound) {
    ++result.minCalls;
    if (depth <= 0 || DeadlinePassed(deadline)) return board.Evaluate(colour);
    int32_t best = kMinStart;
    const bool inCheck = board.IsInCheck(opponent);
    const bool computerHasKing = board.byKind[colour][0] != 0;
    const int computerKing = board.KingSquare(colour);
    uint8_t targets[CCompactBoard::kMaxTargets];
    for (uint64_t theirs = board.byColour[opponent]; theirs; theirs &= theirs - 1) {
        const int from = std::countr_zero(theirs);
        const int count = board.GenerateTargets(from, targets);
        const bool kingMoves = CCompactBoard::Kind(board.squares[from]) == 0;
        const int discoveryDir = DirectionBetween(computerKing, from);
        for (int i = 0; i < count; ++i) {
            const int to = targets[i];
            const uint8_t captured = board.Make(from, to);
            if (MoverLeftInCheck(opponent, from, to, inCheck)) {
                board.Unmake(from, to, captured);
                continue;
            }
            int32_t v;
            if (depth == 1) {
                ++result.maxCalls;
                // The computer was not attacked before this reply (its own move was tested), so
                // the reply checks it only by the piece moved or by a line opened behind it.
                bool computerInCheck;
                if (!computerHasKing || kingMoves) {
                    computerInCheck = board.IsInCheck(colour);
                } else {
                    computerInCheck = board.PieceAttacksOccupied(to, computerKing) ||
                                      (discoveryDir >= 0 && board.SliderBehind(computerKing, discoveryDir, opponent));
                }
                v = EvaluateLeaf(computerInCheck);
            } else {
                v = SearchMax(depth - 1, best);
            }
            board.Unmake(from, to, captured);
            if (v <= bound) return v;
            if (v <= best) best = v;
        }
    }
    return best;
}
