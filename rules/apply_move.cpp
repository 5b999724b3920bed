/*
 * Plays moves on the board at once. ApplyMove checks that the move fits, clears the mover's
 * first-move flag and applies the en-passant take. It then hands off to the knight jump, the
 * castling or a walk of single steps, and records the new en-passant target. Promotion is a
 * separate call to PromotePawn. The board's en-passant square is shared state that each of these
 * reads or resets.
 */
#include "rules/apply_move.h"

#include <utility>

#include "rules/board.h"
#include "rules/move.h"

bool TakeDoubleSteppedPawn(CBoard& board, const CMove& move, const CPiece& mover) {
    // The target is where the double-stepped pawn stands; the passed square is one row behind it,
    // on the same column.
    const int targetRow = board.enPassantRow;
    const int targetCol = board.enPassantCol;
    if (!IsOnBoard(targetRow, targetCol) || move.toCol != targetCol) return false;
    CBoardSquare& target = board.squares[targetRow][targetCol];
    // Example: a forwardIsUp 1 pawn that double-stepped to row 3 is taken by an enemy ending on
    // row 2 of its column; a forwardIsUp 0 pawn on row 4 is taken from row 5.
    auto takes = [&](int passedRow, uint8_t forwardIsUp) {
        return move.toRow == passedRow && target.piece && target.piece->forwardIsUp == forwardIsUp &&
               target.piece->colour != mover.colour;
    };
    bool taken = false;
    // Both directions are tried in turn, as the game always has; at most one can hold.
    for (const auto& [passedRow, forwardIsUp] :
         {std::pair{targetRow - 1, uint8_t{1}}, std::pair{targetRow + 1, uint8_t{0}}}) {
        if (!takes(passedRow, forwardIsUp)) continue;
        board.RemovePiece(target);
        board.enPassantRow = board.enPassantCol = -1;
        taken = true;
    }
    return taken;
}

void ApplyStep(CBoard& board, int row, int col, int code) {
    const int toRow = row + kDirectionRowChange[code];
    const int toCol = col + kDirectionColChange[code];
    // Moving the pointer deletes any piece on the destination, which is how a step takes.
    board.squares[toRow][toCol].piece = std::move(board.squares[row][col].piece);
    board.PlaceSprite(toRow, toCol);
}

bool ApplyKnightJump(CBoard& board, const CMove& move, int row, int col) {
    if (!IsOnBoard(move.toRow, move.toCol)) return false;
    board.squares[move.toRow][move.toCol].piece = std::move(board.squares[row][col].piece);
    board.PlaceSprite(move.toRow, move.toCol);
    board.enPassantRow = board.enPassantCol = -1;
    return true;
}

bool ApplyCastling(CBoard& board, const CMove& move) {
    const int row = move.fromRow;
    if (!IsOnBoard(move.toRow, move.toCol) || !IsOnBoard(row, move.fromCol)) return false;
    // Example: a king going from column 3 to 5 is king-side, so the corner piece on column 7 goes
    // to column 4; from 3 to 1, column 0's piece goes to column 2.
    const bool kingSide = move.fromCol < move.toCol;
    const int rookFrom = kingSide ? 7 : 0;
    const int rookTo = kingSide ? move.toCol - 1 : move.toCol + 1;
    if (move.fromCol != move.toCol) {
        board.squares[move.toRow][move.toCol].piece = std::move(board.squares[row][move.fromCol].piece);
        board.PlaceSprite(move.toRow, move.toCol);
        if (board.squares[row][rookFrom].piece && IsOnBoard(row, rookTo)) {
            board.squares[row][rookTo].piece = std::move(board.squares[row][rookFrom].piece);
            board.PlaceSprite(row, rookTo);
        }
    }
    board.enPassantRow = board.enPassantCol = -1;
    return true;
}

void UpdateDoubleStepTarget(CBoard& board, const CPiece& mover, int stepCount, int row, int col) {
    if (mover.type == kPawn) {
        if (stepCount > 1) {
            board.enPassantRow = row;
            board.enPassantCol = col;
        }
    } else {
        board.enPassantRow = board.enPassantCol = -1;
    }
}

namespace {

// The square the path ends on, or false when a step leaves the board or is no direction code.
bool WalkFits(const CMove& move, int& row, int& col) {
    // Row and col are advanced in place, so ApplyMove passes copies and keeps its start square.
    if (move.stepCount < 1 || move.stepCount > CMove::kMaxSteps) return false;
    for (int i = 0; i < move.stepCount; ++i) {
        const int code = move.steps[i];
        if (code < 0 || code > 7) return false;
        row += kDirectionRowChange[code];
        col += kDirectionColChange[code];
        if (!IsOnBoard(row, col)) return false;
    }
    return true;
}

}  // namespace

bool ApplyMove(CBoard& board, const CMove& move) {
    int row = move.fromRow;
    int col = move.fromCol;
    if (!IsOnBoard(row, col) || !board.squares[row][col].piece) return false;
    CPiece& mover = *board.squares[row][col].piece;
    const bool knight = mover.type == kKnight;
    const bool castling = mover.type == kKing && move.special == 1;
    int endRow = row;
    int endCol = col;
    // A knight's step holds a jump index and castling has no steps, so both are checked by
    // destination only.
    if (knight || castling) {
        if (!IsOnBoard(move.toRow, move.toCol)) return false;
    } else if (!WalkFits(move, endRow, endCol)) {
        return false;
    }

    // All checks come before this line, so a refused move changes nothing.
    mover.hasNotMoved = false;
    // The take must read the en-passant target before the jump or castling clears it or the pawn's
    // walk resets it; it uses the move's stored destination, not the walked one.
    TakeDoubleSteppedPawn(board, move, mover);
    if (knight) return ApplyKnightJump(board, move, row, col);
    if (castling) return ApplyCastling(board, move);
    // ApplyStep works from the piece's current square, so row and col follow it and end on the
    // last square.
    for (int i = 0; i < move.stepCount; ++i) {
        ApplyStep(board, row, col, move.steps[i]);
        row += kDirectionRowChange[move.steps[i]];
        col += kDirectionColChange[move.steps[i]];
    }
    UpdateDoubleStepTarget(board, mover, move.stepCount, row, col);
    return true;
}

bool PromotePawn(CBoard& board, int row, int col, int32_t type) {
    if (!IsOnBoard(row, col)) return false;
    CPiece* piece = board.PieceAt(row, col);
    if (!piece || piece->type != kPawn) return false;
    const int lastRow = piece->forwardIsUp ? 7 : 0;
    if (row != lastRow) return false;
    auto promoted = CreatePiece(type);
    if (!promoted) return false;
    // Colour and direction are read from the pawn before PutPiece deletes it.
    promoted->colour = piece->colour;
    promoted->forwardIsUp = piece->forwardIsUp;
    board.PutPiece(row, col, std::move(promoted));
    return true;
}
