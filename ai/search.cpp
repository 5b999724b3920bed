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

// Plays each legal move of `mover` in turn: pieces in row-major order, each piece's targets in
// generation order. With a king the legality and the check each move gives are read off masks
// worked out once per node; a side without a king (whose king square is taken as square 0), and
// the king moves of a side with two, are tried on the board. visit(from, to, givesCheck) runs with
// the move on the board; a false answer ends the walk, and PlayEachMove answers false.
template <class Visit>
bool CSearch::PlayEachMove(uint8_t mover, bool inCheck, bool defenderInCheck, Visit&& visit) {
    const uint8_t defender = !mover;
    const uint64_t kings = board.byKind[mover][kKing];
    const bool masked = kings != 0;
    const LegalMasks legal = masked ? LegalMasks(board, mover, inCheck) : LegalMasks{};
    // Out of check, the defender is attacked after the move only by the piece moved or by a line
    // opened behind it.
    const bool checkMasks = !defenderInCheck && board.byKind[defender][kKing];
    const int defenderKing = board.KingSquare(defender);
    CheckSquares checks;
    uint64_t openers = 0;
    if (checkMasks) {
        checks = FindCheckSquares(board, defenderKing);
        openers = LoneBlockers(board, defenderKing, mover) & board.byColour[mover];
    }
    for (uint64_t own = board.byColour[mover]; own; own &= own - 1) {
        const int from = std::countr_zero(own);
        const uint8_t piece = board.squares[from];
        const bool tried = !masked || (CCompactBoard::Kind(piece) == kKing && !IsSingleBit(kings));
        const uint64_t targets = tried ? board.TargetMask(from) : legal.Targets(board, from);
        uint64_t checking = checks.Of(piece);
        if (openers >> from & 1) checking |= ~kLines.line[defenderKing][from];
        const bool goOn = board.VisitInOrder(from, targets, [&](int to) {
            const uint8_t captured = board.Make(from, to);
            bool more = true;
            if (!tried || !MoverLeftInCheck(mover, from, to, inCheck))
                more = visit(from, to, checkMasks ? (checking >> to & 1) != 0 : board.IsInCheck(defender));
            board.Unmake(from, to, captured);
            return more;
        });
        if (!goOn) return false;
    }
    return true;
}

__attribute__((target_clones("popcnt", "default"))) void CSearch::KeepReplyTargets() {
    replies.ourKing = board.KingSquare(colour);
    replies.theirKing = board.KingSquare(opponent);
    replies.pinned = LoneBlockers(board, replies.theirKing, colour) & board.byColour[opponent];
    replies.openers = LoneBlockers(board, replies.ourKing, opponent) & board.byColour[opponent];
    replies.checks = FindCheckSquares(board, replies.ourKing);
    replies.ourWatch = replies.checks.byKind[kQueen] | SniperStretches(board, replies.ourKing, opponent);
    replies.theirWatch = SniperStretches(board, replies.theirKing, colour);
    for (uint64_t theirs = board.byColour[opponent]; theirs; theirs &= theirs - 1) {
        const int from = std::countr_zero(theirs);
        const uint8_t piece = board.squares[from];
        uint64_t reach = 0;
        switch (CCompactBoard::Kind(piece)) {
            case kKing: reach = kTables.kingMask[from]; break;
            case kQueen: reach = OrthogonalAttacks(from, board.occupied) | DiagonalAttacks(from, board.occupied); break;
            case kRook: reach = OrthogonalAttacks(from, board.occupied); break;
            case kBishop: reach = DiagonalAttacks(from, board.occupied); break;
            case kKnight: reach = kTables.knightMask[from]; break;
            default: {
                const uint64_t bit = uint64_t{1} << from;
                reach = CCompactBoard::ForwardIsUp(piece) ? bit << 8 | bit << 16 | kTables.pawnDownSources[from]
                                                          : bit >> 8 | bit >> 16 | kTables.pawnUpSources[from];
            }
        }
        replies.reach[from] = reach;
        // Anything but a pawn lists what it reaches, but for its own pieces.
        const uint64_t targets =
            CCompactBoard::Kind(piece) == kPawn ? board.TargetMask(from) : reach & ~board.byColour[opponent];
        replies.targets[from] = targets;
        const uint64_t legal = replies.pinned >> from & 1 ? targets & kLines.line[replies.theirKing][from] : targets;
        uint64_t checking = replies.checks.Of(piece);
        if (replies.openers >> from & 1) checking |= ~kLines.line[replies.ourKing][from];
        replies.legal[from] = legal;
        replies.quiet[from] = !(legal & checking);
        replies.count[from] = static_cast<uint8_t>(std::popcount(legal));
        replies.largest[from] = LargestCapture(legal);
    }
    replies.ready = true;
}

bool CSearch::OurKingKept(int ourKing) const {
    return replies.ready && ourKing == replies.ourKing && !(replies.moved & replies.ourWatch);
}

// A computer slider brought onto one of the opponent king's lines may pin a piece there.
bool CSearch::TheirKingKept(int theirKing) const {
    if (!replies.ready || theirKing != replies.theirKing || (replies.moved & replies.theirWatch)) return false;
    const uint8_t kind = CCompactBoard::Kind(board.squares[replies.movedTo]);
    const uint64_t lines = kTables.orthogonalLines[theirKing] | kTables.diagonalLines[theirKing];
    return kind == kKing || kind > kBishop || !(lines >> replies.movedTo & 1);
}

uint64_t CSearch::ReplyTargetsOf(int from) const {
    if (replies.ready && !(replies.reach[from] & replies.moved)) return replies.targets[from];
    return board.TargetMask(from);
}

int32_t CSearch::SearchMaxNode(int depth, int32_t bound, bool inCheck, bool opponentInCheck) {
    ++result.maxCalls;
    int32_t best = kMaxStart;
    int32_t cut = 0;
    // Every child's replies are leaves.
    const bool aboveLeaves = depth == 2;
    if (aboveLeaves) KeepReplyTargets();
    const bool searched = PlayEachMove(colour, inCheck, opponentInCheck, [&](int from, int to, bool givesCheck) {
        replies.moved = uint64_t{1} << from | uint64_t{1} << to;
        replies.movedTo = to;
        const int32_t v = SearchMinNode(depth - 1, best, givesCheck, false);
        if (v >= bound) {
            cut = v;
            return false;
        }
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
        return true;
    });
    if (aboveLeaves) replies.ready = false;
    return searched ? best : cut;
}

int32_t CSearch::SearchMinNode(int depth, int32_t bound, bool inCheck, bool computerInCheck) {
    ++result.minCalls;
    if (depth <= 0 || PastDeadline()) return board.Evaluate(colour);
    if (depth == 1) return SearchLeafReplies(bound, inCheck, computerInCheck);
    int32_t best = kMinStart;
    int32_t cut = 0;
    const bool searched = PlayEachMove(opponent, inCheck, computerInCheck, [&](int, int, bool givesCheck) {
        const int32_t v = SearchMaxNode(depth - 1, best, givesCheck, false);
        if (v <= bound) {
            cut = v;
            return false;
        }
        if (v <= best) best = v;
        return true;
    });
    return searched ? best : cut;
}

// The computer's pieces whose taking leaves it at most `margin` ahead, anywhere when `margin` is
// not positive (an empty square then counts too).
uint64_t CSearch::ReachingBound(int32_t margin) const {
    if (margin <= 0) return ~uint64_t{0};
    uint64_t pieces = 0;
    for (int kind = kQueen; kind <= kPawn && kPieceValues[kind] >= margin; ++kind) pieces |= board.byKind[colour][kind];
    return pieces;
}

// The most a reply ending on one of `squares` can take from the computer.
int32_t CSearch::LargestCapture(uint64_t squares) const {
    if (!(squares & board.byColour[colour])) return 0;
    for (int kind = kQueen; kind <= kPawn; ++kind)
        if (squares & board.byKind[colour][kind]) return kPieceValues[kind];
    return 0;
}

// Every reply here leads to a leaf. With the computer out of check and a king each, a reply's
// legality and whether it attacks the computer's king are read off masks worked out once per
// node (LegalMasks, and as in PlayEachMove), most of them kept from the node above. A quiet
// reply, one that neither attacks the computer nor leaves a side bare, is worth the material
// after it; the others are played for the mate tests. Only the replies that are not quiet or are
// worth the bound or less are walked, in generation order, since the first reply worth the bound
// or less ends the node; the rest are counted a piece at a time.
// Counting a bitboard's bits is one instruction where the processor has it and a library call on
// the baseline processor, so this is built both ways and the loader picks.
__attribute__((target_clones("popcnt", "default"))) int32_t CSearch::SearchLeafReplies(int32_t bound, bool inCheck,
                                                                                       bool computerInCheck) {
    int32_t best = kMinStart;
    if (computerInCheck || !board.byKind[opponent][kKing] || !board.byKind[colour][kKing]) {
        int32_t cut = 0;
        const bool searched = PlayEachMove(opponent, inCheck, computerInCheck, [&](int, int, bool givesCheck) {
            const int32_t v = EvaluateLeaf(givesCheck);
            ++result.maxCalls;
            if (v <= bound) {
                cut = v;
                return false;
            }
            if (v <= best) best = v;
            return true;
        });
        return searched ? best : cut;
    }

    const int theirKing = board.KingSquare(opponent);
    const bool theirKingKept = TheirKingKept(theirKing);
    const LegalMasks legal = theirKingKept
                                 ? LegalMasks(board, opponent, inCheck, replies.pinned & board.byColour[opponent])
                                 : LegalMasks(board, opponent, inCheck);
    const int ourKing = board.KingSquare(colour);
    const bool ourKingKept = OurKingKept(ourKing);
    const uint64_t openers = ourKingKept ? replies.openers & board.byColour[opponent]
                                         : LoneBlockers(board, ourKing, opponent) & board.byColour[opponent];
    const CheckSquares checks = ourKingKept ? replies.checks : FindCheckSquares(board, ourKing);
    // With a second king the one that counts may change when a king moves: those are played.
    const bool singleKing = IsSingleBit(board.byKind[opponent][kKing]);
    const int32_t material = board.material[colour] - board.material[opponent];
    // Where a reply leaves a side bare: anywhere when one already is, else on the computer's last
    // piece besides its kings.
    const uint64_t ourOthers = board.byColour[colour] & ~board.byKind[colour][kKing];
    uint64_t leavesBare = 0;
    if (!board.HasPieceBesidesKing(opponent) || !ourOthers) leavesBare = ~uint64_t{0};
    else if (IsSingleBit(ourOthers)) leavesBare = ourOthers;

    // Where a quiet reply is worth the bound or less.
    const uint64_t reachingBound = ReachingBound(material - bound);
    // Whether the pieces the move above did not reach keep their legal replies, and all that
    // KeepReplyTargets found of them.
    const bool legalKept = replies.ready && !inCheck && theirKingKept;
    const bool kept = legalKept && ourKingKept && !leavesBare;

    int32_t cut = 0;
    uint64_t leaves = 0;  // added to the call count once, at the end
    for (uint64_t theirs = board.byColour[opponent]; theirs; theirs &= theirs - 1) {
        const int from = std::countr_zero(theirs);
        const uint8_t piece = board.squares[from];
        const bool tried = CCompactBoard::Kind(piece) == kKing && !singleKing;
        const bool unreached =
            legalKept && CCompactBoard::Kind(piece) != kKing && !(replies.reach[from] & replies.moved);
        if (unreached && (kept ? replies.quiet[from] : true) && material - replies.largest[from] > bound) {
            uint64_t checking = 0;
            if (!kept) {
                checking = checks.Of(piece) | leavesBare;
                if (openers >> from & 1) checking |= ~kLines.line[ourKing][from];
            }
            if (!(replies.legal[from] & checking)) {
                leaves += replies.count[from];
                const int32_t least = material - replies.largest[from];
                if (replies.count[from] && least <= best) best = least;
                continue;
            }
        }
        uint64_t targets;
        if (unreached) {
            targets = replies.legal[from];
        } else {
            const uint64_t reachable = ReplyTargetsOf(from);
            if (!reachable) continue;
            targets = tried ? reachable : legal.Targets(board, from, reachable);
        }
        if (!targets) continue;
        uint64_t checking = checks.Of(piece);
        if (openers >> from & 1) checking |= ~kLines.line[ourKing][from];
        const uint64_t loud = tried ? ~uint64_t{0} : checking | leavesBare;
        // The loud replies, and the quiet ones that take enough to reach the bound, are walked in
        // generation order; the other quiet ones are only counted, with the least value among
        // them, and those before a reply that ends the node counted as walked past.
        const uint64_t walked = targets & (loud | reachingBound);
        const uint64_t quiet = targets & ~walked;
        if (walked) {
            int cutAt = 0;
            const bool goOn = board.VisitInOrder(from, walked, [&](int to) {
                const uint64_t toBit = uint64_t{1} << to;
                int32_t v;
                if (loud & toBit) {
                    const uint8_t captured = board.Make(from, to);
                    if (tried && MoverLeftInCheck(opponent, from, to, inCheck)) {
                        board.Unmake(from, to, captured);
                        return true;
                    }
                    v = EvaluateLeaf(tried ? board.IsInCheck(colour) : (checking & toBit) != 0);
                    board.Unmake(from, to, captured);
                } else {
                    const uint8_t captured = board.squares[to];
                    v = material -
                        (captured == CCompactBoard::kEmpty ? 0 : kPieceValues[CCompactBoard::Kind(captured)]);
                }
                ++leaves;
                if (v <= bound) {
                    cut = v;
                    cutAt = to;
                    return false;
                }
                if (v <= best) best = v;
                return true;
            });
            if (!goOn) {
                leaves += static_cast<uint64_t>(std::popcount(quiet & TargetsBefore(board, from, cutAt)));
                result.maxCalls += leaves;
                return cut;
            }
        }
        if (!quiet) continue;
        leaves += static_cast<uint64_t>(std::popcount(quiet));
        const int32_t least = material - LargestCapture(quiet);
        if (least <= best) best = least;
    }
    result.maxCalls += leaves;
    return best;
}
