#include "ai/compact_perft.h"

#include <bit>

#include "ai/compact_board.h"
#include "ai/king_lines.h"
#include "ai/search_board.h"
#include "rules/pieces.h"

namespace {

using Board = CCompactBoard;

constexpr uint8_t kUnmovedBit = 1 << 4;
constexpr int kNoTarget = -1;

// The castling destinations of the unmoved king on `from`, as CKing::GetMoves lists them after its
// steps: the rook in the corner need only be unmoved, of either colour, and attacked squares do
// not matter.
uint64_t CastlingTargets(const Board& board, int from) {
    const int rowStart = from & ~7;
    const int col = from & 7;
    auto isEmpty = [&](int c) { return c >= 0 && c < 8 && board.squares[rowStart + c] == Board::kEmpty; };
    auto unmovedRookAt = [&](int c) {
        const uint8_t piece = board.squares[rowStart + c];
        return piece != Board::kEmpty && Board::Kind(piece) == kRook && Board::Unmoved(piece);
    };
    uint64_t targets = 0;
    if (unmovedRookAt(7) && isEmpty(col + 1) && isEmpty(col + 2) && isEmpty(6)) targets |= uint64_t{1} << (from + 2);
    if (unmovedRookAt(0) && isEmpty(col - 1) && isEmpty(col - 2) && isEmpty(1)) targets |= uint64_t{1} << (from - 2);
    return targets;
}

int AddCastling(const Board& board, int from, uint8_t* out, int count) {
    for (uint64_t targets = CastlingTargets(board, from); targets; targets &= targets - 1)
        out[count++] = static_cast<uint8_t>(std::countr_zero(targets));
    return count;
}

// Calls visit(from, targets) for each piece of `colour`, which has one king or none, with the
// targets of its legal moves. The rules try a move with the one piece moved (a castling rook and a
// double-stepped pawn that the move takes stay where they are) and keep it when the king is not
// attacked then: so a king steps only where nothing attacks with it lifted; in check, anything
// else must take the only checker or step between it and the king; and a piece alone between its
// king and an enemy slider must stay on that line.
// Always inlined, so that the counting below is built with the bit-counting instruction.
template <class Visit>
[[gnu::always_inline]] inline void ForEachLegalMove(const Board& board, uint8_t colour, Visit&& visit) {
    const uint8_t enemy = !colour;
    const uint64_t kings = board.byKind[colour][kKing];
    uint64_t allowed = ~uint64_t{0};
    uint64_t pinned = 0;
    int king = 0;
    if (kings) {
        king = std::countr_zero(kings);
        const uint64_t checkers = Checkers(board, FindCheckSquares(board, king), enemy);
        if (checkers) allowed = IsSingleBit(checkers) ? checkers | kLines.between[king][std::countr_zero(checkers)] : 0;
        pinned = LoneBlockers(board, king, enemy) & board.byColour[colour];
        uint64_t steps = kTables.kingMask[king] & ~board.byColour[colour] & ~AttackedAround(board, king, enemy);
        if (Board::Unmoved(board.squares[king])) {
            const uint64_t lifted = board.occupied & ~kings;
            for (uint64_t castles = CastlingTargets(board, king); castles; castles &= castles - 1) {
                const int to = std::countr_zero(castles);
                if (!board.Attacks(enemy, to, lifted)) steps |= uint64_t{1} << to;
            }
        }
        visit(king, steps);
    }
    for (uint64_t pieces = board.byColour[colour] & ~kings; pieces; pieces &= pieces - 1) {
        const int from = std::countr_zero(pieces);
        uint64_t targets = board.TargetMask(from) & allowed;
        if (pinned >> from & 1) targets &= kLines.line[king][from];
        visit(from, targets);
    }
}

// The last ply's moves, counted without playing them. Counting a bitboard's bits is one
// instruction where the processor has it and a library call on the baseline processor, so this
// is built both ways and the loader picks.
__attribute__((target_clones("popcnt", "default"))) uint64_t CountLegalMoves(const Board& board, uint8_t colour) {
    uint64_t count = 0;
    ForEachLegalMove(board, colour, [&](int, uint64_t targets) { count += std::popcount(targets); });
    return count;
}

class CCompactPerft {
public:
    explicit CCompactPerft(const CBoard& start) {
        CSearchBoard copy;
        copy.CopyFrom(start);
        board.Load(copy);
        if (IsOnBoard(start.enPassantRow, start.enPassantCol))
            doubleStepped = start.enPassantRow * 8 + start.enPassantCol;
    }

    uint64_t Count(uint8_t colour, int depth) {
        if (depth <= 0) return 1;
        // With two kings the one that counts may change as a king moves: every move is tried.
        const uint64_t kings = board.byKind[colour][kKing];
        if (kings & (kings - 1)) return CountByTrying(colour, depth);
        if (depth == 1) return CountLegalMoves(board, colour);
        uint64_t leaves = 0;
        ForEachLegalMove(board, colour, [&](int from, uint64_t targets) {
            for (; targets; targets &= targets - 1) {
                const int to = std::countr_zero(targets);
                const uint8_t captured = board.Make(from, to);
                leaves += Play(colour, from, to, depth - 1);
                board.Unmake(from, to, captured);
            }
        });
        return leaves;
    }

private:
    // Every generated move tried on the board and kept when it leaves the mover's king unattacked.
    uint64_t CountByTrying(uint8_t colour, int depth) {
        const bool inCheck = InCheck(colour);
        uint64_t leaves = 0;
        uint8_t targets[Board::kMaxTargets];
        for (uint64_t own = board.byColour[colour]; own; own &= own - 1) {
            const int from = std::countr_zero(own);
            const uint8_t piece = board.squares[from];
            int count = board.GenerateTargets(from, targets);
            if (Board::Kind(piece) == kKing && Board::Unmoved(piece)) count = AddCastling(board, from, targets, count);
            for (int i = 0; i < count; ++i) {
                const int to = targets[i];
                // The rules try a move by moving the one piece: the castling rook stays in its
                // corner and a double-stepped pawn that the move takes stays on its square.
                const uint8_t captured = board.Make(from, to);
                if (!LeftInCheck(colour, from, to, inCheck))
                    leaves += depth == 1 ? 1 : Play(colour, from, to, depth - 1);
                board.Unmake(from, to, captured);
            }
        }
        return leaves;
    }

    // A colour without a king is never in check; otherwise its last king in row-major order counts.
    bool InCheck(uint8_t colour) const {
        return board.byKind[colour][kKing] && board.Attacks(!colour, board.KingSquare(colour), board.occupied);
    }

    // Whether the piece just moved from `from` to `to` left its own king attacked. Out of check,
    // a move of anything but a king can only open a line through `from`.
    bool LeftInCheck(uint8_t colour, int from, int to, bool wasInCheck) const {
        if (!board.byKind[colour][kKing]) return false;
        if (wasInCheck || Board::Kind(board.squares[to]) == kKing) return InCheck(colour);
        const int king = board.KingSquare(colour);
        const int dir = DirectionBetween(king, from);
        return dir >= 0 && board.SliderBehind(king, dir, !colour);
    }

    // Finishes the legal move from `from` to `to` that Make has tried, as ApplyMove and the
    // promotion play it, counts below it and takes back all but the tried relocation.
    uint64_t Play(uint8_t colour, int from, int to, int depth) {
        const uint8_t piece = board.squares[to];
        const uint8_t moved = piece & ~kUnmovedBit;
        const uint8_t kind = Board::Kind(piece);
        const int targetBefore = doubleStepped;
        board.squares[to] = moved;

        // Whatever ends its move on the square a double-stepped pawn passed over takes that pawn
        // (or whatever enemy piece now stands where the pawn's step ended).
        int takenSquare = kNoTarget;
        uint8_t taken = Board::kEmpty;
        if (targetBefore != kNoTarget && (to & 7) == (targetBefore & 7)) {
            const uint8_t target = board.squares[targetBefore];
            if (target != Board::kEmpty && Board::Colour(target) != colour &&
                (to >> 3) == (targetBefore >> 3) + (Board::ForwardIsUp(target) ? -1 : 1)) {
                takenSquare = targetBefore;
                taken = board.Lift(takenSquare);
                doubleStepped = kNoTarget;
            }
        }

        const bool castling = kind == kKing && (to - from == 2 || from - to == 2);
        const int rookFrom = (to & ~7) | (to > from ? 7 : 0);
        const int rookTo = to > from ? to - 1 : to + 1;
        // The rook keeps its unmoved flag, as the rules' castling leaves it.
        if (castling) board.Make(rookFrom, rookTo);

        if (kind != kPawn) doubleStepped = kNoTarget;
        else if (to - from == 16 || from - to == 16) doubleStepped = to;

        const bool promotes = kind == kPawn && (to >> 3) == (Board::ForwardIsUp(piece) ? 7 : 0);
        if (promotes) {
            board.Lift(to);
            // A new queen of the pawn's colour and direction, unmoved as every new piece is.
            board.Put(to, static_cast<uint8_t>((piece & ~7) | kUnmovedBit | kQueen));
        }

        const uint64_t leaves = Count(!colour, depth);

        if (promotes) {
            board.Lift(to);
            board.Put(to, moved);
        }
        if (castling) board.Unmake(rookFrom, rookTo, Board::kEmpty);
        if (takenSquare != kNoTarget) board.Put(takenSquare, taken);
        doubleStepped = targetBefore;
        board.squares[to] = piece;
        return leaves;
    }

    Board board;
    int doubleStepped = kNoTarget;  // where the last double step ended, the rules' en-passant target
};

}  // namespace

uint64_t CompactPerft(const CBoard& board, uint8_t colourToMove, int depth) {
    // The rules find no piece of any other colour to move.
    if (colourToMove > 1) return depth <= 0 ? 1 : 0;
    CCompactPerft perft(board);
    return perft.Count(colourToMove, depth);
}
