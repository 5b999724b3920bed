#include "ai/search.h"

#include <bit>

#include "ai/evaluation.h"
#include "ai/king_lines.h"
#include "core/tick.h"
#include "rules/pieces.h"

bool DeadlinePassed(uint32_t deadline) { return Tick::Passed(deadline); }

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

bool CSearch::PastDeadline() {
    if (pastDeadline) return true;
    if (--nodesToClockRead) return false;
    nodesToClockRead = kNodesPerClockRead;
    pastDeadline = DeadlinePassed(deadline);
    return pastDeadline;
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
    if (depth <= 0 || PastDeadline()) return board.Evaluate(colour);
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

// What the quick replies below share, worked out once per node: the kings, who is bare before the
// reply, which opponent pieces shield their king from a computer slider, and how a reply would
// attack the computer's king.
struct CSearch::LeafReplyContext {
    int theirKing;
    int ourKing;
    bool opponentBare;
    uint64_t ourOthers;    // the computer's pieces other than kings
    uint64_t pinned;       // opponent pieces alone between their king and a computer slider
    uint64_t discoverers;  // opponent pieces alone between the computer's king and an opponent slider
    CheckSquares checks;   // where each opponent piece would attack the computer's king from
    uint64_t kingSteps;    // the squares the opponent's king may step to, once its turn comes
};

// The leaf value of the reply of `piece` from `from` to `to`, read off the board without playing
// it (unless the mate tests need it); false when the reply leaves the opponent's king attacked.
// Needs both sides out of check, a king each, and a single king for the opponent when it moves.
bool CSearch::QuickReply(const LeafReplyContext& context, uint8_t piece, int from, int to, int32_t& value) {
    const uint64_t toBit = uint64_t{1} << to;
    // A king must not step onto an attacked square; anything else only must not step off the line
    // on which it shields its king.
    if (CCompactBoard::Kind(piece) == kKing) {
        if (!(context.kingSteps & toBit)) return false;
    } else if ((context.pinned >> from & 1) && !(kLines.line[context.theirKing][from] & toBit)) {
        return false;
    }
    // The computer was not attacked before this reply, so it is now only by the piece moved or
    // by a line opened behind it (a slider's own move never opens its line: it would have
    // attacked the king already).
    const bool checksUs = (context.checks.Of(piece) & toBit) ||
                          ((context.discoverers >> from & 1) && !(kLines.line[context.ourKing][from] & toBit));
    const bool weAreBare = (context.ourOthers & ~toBit) == 0;
    if (checksUs || weAreBare || context.opponentBare) {
        const uint8_t captured = board.Make(from, to);
        value = EvaluateLeaf(checksUs);
        board.Unmake(from, to, captured);
        return true;
    }
    const uint8_t captured = board.squares[to];
    const int32_t taken = captured == CCompactBoard::kEmpty ? 0 : kPieceValues[CCompactBoard::Kind(captured)];
    value = board.material[colour] - taken - board.material[opponent];
    return true;
}

// The most a reply ending on one of `squares` can take from the computer.
int32_t CSearch::LargestCapture(uint64_t squares) const {
    for (int kind = kQueen; kind <= kPawn; ++kind)
        if (squares & board.byKind[colour][kind]) return kPieceValues[kind];
    return 0;
}

// Every reply here leads to a leaf. Most are quiet: with both sides out of check, a legal reply
// that neither attacks the computer's king nor leaves a side bare is worth the material after it.
// A piece whose legal replies are all quiet, none of them worth the bound or less, is counted in
// one go: how many, and the least value among them. Any other piece is walked reply by reply in
// generation order, QuickReply valuing what it can and the rest played and tested in full.
// Counting a bitboard's bits is one instruction where the processor has it and a library call on
// the baseline processor, so this is built both ways and the loader picks.
__attribute__((target_clones("popcnt", "default"))) int32_t CSearch::SearchLeafReplies(int32_t bound, bool inCheck,
                                                                                       bool computerInCheck) {
    int32_t best = kMinStart;
    const bool shortcut = !inCheck && !computerInCheck && board.byKind[opponent][kKing] && board.byKind[colour][kKing];
    // With a second king the one that counts may change when a king moves.
    const bool singleKing = IsSingleBit(board.byKind[opponent][kKing]);
    const int32_t material = board.material[colour] - board.material[opponent];
    LeafReplyContext context{};
    uint64_t leavesBare = 0;  // where any reply leaves a side bare
    if (shortcut) {
        context.theirKing = board.KingSquare(opponent);
        context.ourKing = board.KingSquare(colour);
        context.opponentBare = !board.HasPieceBesidesKing(opponent);
        context.ourOthers = board.byColour[colour] & ~board.byKind[colour][kKing];
        context.pinned = LoneBlockers(board, context.theirKing, colour) & board.byColour[opponent];
        context.discoverers = LoneBlockers(board, context.ourKing, opponent) & board.byColour[opponent];
        context.checks = FindCheckSquares(board, context.ourKing);
        if (context.opponentBare || !context.ourOthers) leavesBare = ~uint64_t{0};
        else if (IsSingleBit(context.ourOthers)) leavesBare = context.ourOthers;
    }
    uint8_t targets[CCompactBoard::kMaxTargets];
    for (uint64_t theirs = board.byColour[opponent]; theirs; theirs &= theirs - 1) {
        const int from = std::countr_zero(theirs);
        const uint8_t piece = board.squares[from];
        const bool quick = shortcut && (CCompactBoard::Kind(piece) != kKing || singleKing);
        if (quick) {
            uint64_t legal = board.TargetMask(from);
            if (CCompactBoard::Kind(piece) == kKing) {
                context.kingSteps = ~AttackedAround(board, context.theirKing, colour);
                legal &= context.kingSteps;
            } else if (context.pinned >> from & 1) {
                legal &= kLines.line[context.theirKing][from];
            }
            if (!legal) continue;
            uint64_t loud = context.checks.Of(piece) | leavesBare;
            if (context.discoverers >> from & 1) loud |= ~kLines.line[context.ourKing][from];
            const int32_t least = material - LargestCapture(legal);
            if (!(legal & loud) && least > bound) {
                result.maxCalls += static_cast<uint64_t>(std::popcount(legal));
                if (least <= best) best = least;
                continue;
            }
        }
        const int count = board.GenerateTargets(from, targets);
        for (int i = 0; i < count; ++i) {
            const int to = targets[i];
            int32_t v;
            if (quick) {
                if (!QuickReply(context, piece, from, to, v)) continue;
            } else {
                const uint8_t captured = board.Make(from, to);
                if (MoverLeftInCheck(opponent, from, to, inCheck)) {
                    board.Unmake(from, to, captured);
                    continue;
                }
                v = EvaluateLeaf(board.IsInCheck(colour));
                board.Unmake(from, to, captured);
            }
            ++result.maxCalls;
            if (v <= bound) return v;
            if (v <= best) best = v;
        }
    }
    return best;
}
