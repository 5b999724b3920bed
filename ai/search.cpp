#include "ai/search.h"

#include <bit>

#include "ai/evaluation.h"
#include "platform/tick.h"
#include "rules/pieces.h"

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

// The value of the leaf on the board, reached by a reply that has just been found not to leave
// the opponent attacked; `computerInCheck` tells whether the computer is attacked now.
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

bool CSearch::ChecksAfterMove(int from, int to, uint8_t defender) const {
    const uint8_t piece = board.squares[to];
    if (!board.byKind[defender][kKing] || CCompactBoard::Kind(piece) == kKing) return board.IsInCheck(defender);
    const int king = board.KingSquare(defender);
    if (CCompactBoard::Reaches(piece, to, king, board.occupied)) return true;
    const int dir = DirectionBetween(king, from);
    return dir >= 0 && board.SliderBehind(king, dir, !defender);
}

int32_t CSearch::SearchMax(int depth, int32_t bound) {
    if (depth <= 0) {
        ++result.maxCalls;
        return board.Evaluate(colour);
    }
    return SearchMaxNode(depth, bound, board.IsInCheck(colour), board.IsInCheck(opponent));
}

int32_t CSearch::SearchMin(int depth, int32_t bound) {
    return SearchMinNode(depth, bound, board.IsInCheck(opponent), board.IsInCheck(colour));
}

int32_t CSearch::SearchMaxNode(int depth, int32_t bound, bool inCheck, bool opponentInCheck) {
    ++result.maxCalls;
    int32_t best = kMaxStart;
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
            const bool givesCheck = opponentInCheck ? board.IsInCheck(opponent) : ChecksAfterMove(from, to, opponent);
            const int32_t v = SearchMinNode(depth - 1, best, givesCheck, false);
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

int32_t CSearch::SearchMinNode(int depth, int32_t bound, bool inCheck, bool computerInCheck) {
    ++result.minCalls;
    if (depth <= 0 || DeadlinePassed(deadline)) return board.Evaluate(colour);
    if (depth == 1) return SearchLeafReplies(bound, inCheck, computerInCheck);
    int32_t best = kMinStart;
    uint8_t targets[CCompactBoard::kMaxTargets];
    for (uint64_t theirs = board.byColour[opponent]; theirs; theirs &= theirs - 1) {
        const int from = std::countr_zero(theirs);
        const int count = board.GenerateTargets(from, targets);
        for (int i = 0; i < count; ++i) {
            const int to = targets[i];
            const uint8_t captured = board.Make(from, to);
            if (MoverLeftInCheck(opponent, from, to, inCheck)) {
                board.Unmake(from, to, captured);
                continue;
            }
            const bool givesCheck = computerInCheck ? board.IsInCheck(colour) : ChecksAfterMove(from, to, colour);
            const int32_t v = SearchMaxNode(depth - 1, best, givesCheck, false);
            board.Unmake(from, to, captured);
            if (v <= bound) return v;
            if (v <= best) best = v;
        }
    }
    return best;
}
// Every reply here leads to a leaf, most of them quiet. In the usual case (neither side in check,
// both kings on the board, a piece other than the king moving) the reply's legality, the
// check it gives and the leaf's material are read off the board without playing the reply; the
// mate tests, when the leaf needs them, play it.
int32_t CSearch::SearchLeafReplies(int32_t bound, bool inCheck, bool computerInCheck) {
    int32_t best = kMinStart;
    const bool shortcut = !inCheck && !computerInCheck && board.byKind[opponent][kKing] && board.byKind[colour][kKing];
    const int theirKing = board.KingSquare(opponent);
    const int ourKing = board.KingSquare(colour);
    const bool opponentBare = !board.HasPieceBesidesKing(opponent);
    // With a second king the one that counts may change when a king moves.
    const bool singleKing = std::has_single_bit(board.byKind[opponent][kKing]);
    const uint64_t ourOthers = board.byColour[colour] & ~board.byKind[colour][kKing];
    uint8_t targets[CCompactBoard::kMaxTargets];
    for (uint64_t theirs = board.byColour[opponent]; theirs; theirs &= theirs - 1) {
        const int from = std::countr_zero(theirs);
        const uint8_t piece = board.squares[from];
        const int count = board.GenerateTargets(from, targets);
        const bool kingMoves = CCompactBoard::Kind(piece) == kKing;
        const bool quick = shortcut && (!kingMoves || singleKing);
        const int pinDir = DirectionBetween(theirKing, from);
        const int discoveryDir = DirectionBetween(ourKing, from);
        for (int i = 0; i < count; ++i) {
            const int to = targets[i];
            int32_t v;
            if (quick) {
                const uint64_t after = (board.occupied & ~(uint64_t{1} << from)) | (uint64_t{1} << to);
                // A king must not step onto an attacked square; for anything else only a line
                // opened through `from` can attack its king now.
                if (kingMoves) {
                    if (board.Attacks(colour, to, after)) continue;
                } else if (pinDir >= 0) {
                    const int first = CCompactBoard::FirstOccupiedIn(theirKing, pinDir, after);
                    if (first >= 0 && first != to && CCompactBoard::SlidesAlong(board.squares[first], pinDir, colour))
                        continue;
                }
                ++result.maxCalls;
                // The computer was not attacked before this reply (its own move was tested), so it
                // is now only by the piece moved or by a line opened behind it.
                bool computerInCheck = CCompactBoard::Reaches(piece, to, ourKing, after);
                if (!computerInCheck && discoveryDir >= 0) {
                    const int first = CCompactBoard::FirstOccupiedIn(ourKing, discoveryDir, after);
                    computerInCheck =
                        first >= 0 && first != to && CCompactBoard::SlidesAlong(board.squares[first], discoveryDir, opponent);
                }
                const bool weAreBare = (ourOthers & ~(uint64_t{1} << to)) == 0;
                if (computerInCheck || weAreBare || opponentBare) {
                    const uint8_t captured = board.Make(from, to);
                    v = EvaluateLeaf(computerInCheck);
                    board.Unmake(from, to, captured);
                } else {
                    const uint8_t captured = board.squares[to];
                    const int32_t taken = captured == CCompactBoard::kEmpty ? 0 : kPieceValues[CCompactBoard::Kind(captured)];
                    v = board.material[colour] - taken - board.material[opponent];
                }
            } else {
                const uint8_t captured = board.Make(from, to);
                if (MoverLeftInCheck(opponent, from, to, inCheck)) {
                    board.Unmake(from, to, captured);
                    continue;
                }
                ++result.maxCalls;
                v = EvaluateLeaf(board.IsInCheck(colour));
                board.Unmake(from, to, captured);
            }
            if (v <= bound) return v;
            if (v <= best) best = v;
        }
    }
    return best;
}
