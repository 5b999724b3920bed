#include "ai/compact_perft.h"

#include <bit>

#include "ai/compact_board.h"
#include "ai/search_board.h"
#include "rules/pieces.h"

namespace {

using Board = CCompactBoard;

constexpr uint8_t kUnmovedBit = 1 << 4;
constexpr int kNoTarget = -1;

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
        const bool inCheck = InCheck(colour);
        uint64_t leaves = 0;
        uint8_t targets[Board::kMaxTargets];
        for (uint64_t own = board.byColour[colour]; own; own &= own - 1) {
            const int from = std::countr_zero(own);
            const uint8_t piece = board.squares[from];
            int count = board.GenerateTargets(from, targets);
            if (Board::Kind(piece) == kKing && Board::Unmoved(piece)) count = AddCastling(from, targets, count);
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

private:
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

    // The castling destinations of the unmoved king on `from`, as CKing::GetMoves lists them after
    // its steps: the rook in the corner need only be unmoved, of either colour, and attacked
    // squares do not matter.
    int AddCastling(int from, uint8_t* out, int count) const {
        const int rowStart = from & ~7;
        const int col = from & 7;
        auto isEmpty = [&](int c) { return c >= 0 && c < 8 && board.squares[rowStart + c] == Board::kEmpty; };
        auto unmovedRookAt = [&](int c) {
            const uint8_t piece = board.squares[rowStart + c];
            return piece != Board::kEmpty && Board::Kind(piece) == kRook && Board::Unmoved(piece);
        };
        if (unmovedRookAt(7) && isEmpty(col + 1) && isEmpty(col + 2) && isEmpty(6))
            out[count++] = static_cast<uint8_t>(from + 2);
        if (unmovedRookAt(0) && isEmpty(col - 1) && isEmpty(col - 2) && isEmpty(1))
            out[count++] = static_cast<uint8_t>(from - 2);
        return count;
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
