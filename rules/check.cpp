/*
 * Decides check and mate by asking every enemy piece for its generated moves and looking for one
 * that lands on the king. LeavesKingInCheck moves a piece's pointer to the destination, runs
 * IsInCheck and puts both pointers back. IsCheckmated repeats that trial for each move of the
 * side.
 */
#include "rules/check.h"

#include <utility>

#include "rules/board.h"

bool FindKing(uint8_t colour, const CBoard& board, int& row, int& col) {
    bool found = false;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = board.squares[r][c].piece.get();
            // The scan does not stop at a match, so with two kings of a colour the later one is
            // reported.
            if (piece && piece->type == kKing && piece->colour == colour) {
                row = r;
                col = c;
                found = true;
            }
        }
    }
    return found;
}

bool IsInCheck(uint8_t colour, CBoard& board) {
    int kingRow = -1;
    int kingCol = -1;
    if (!FindKing(colour, board, kingRow, kingCol)) return false;

    // Colours are 0 and 1, so the enemy is the logical negation.
    const uint8_t enemy = !colour;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            CPiece* piece = board.squares[r][c].piece.get();
            if (!piece || piece->colour != enemy) continue;
            auto list = piece->GetMoves(board);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i) {
                if (list->moves[i]->toRow == kingRow && list->moves[i]->toCol == kingCol) return true;
            }
        }
    }
    return false;
}

bool LeavesKingInCheck(CBoard& board, CPiece* piece, int fromRow, int fromCol, int toRow, int toCol) {
    // Unusable arguments answer true, so the move is treated as refused.
    if (!piece || !IsOnBoard(fromRow, fromCol) || !IsOnBoard(toRow, toCol)) return true;
    CBoardSquare& from = board.squares[fromRow][fromCol];
    CBoardSquare& to = board.squares[toRow][toCol];
    // A piece that is not where the caller says cannot be tried; refusing the move is the safe answer.
    if (from.piece.get() != piece) return true;
    if (&from == &to) return IsInCheck(piece->colour, board);

    // The destination's piece is held aside, so a captured piece is absent during the test and
    // returns afterwards; the restore reverses the move.
    std::unique_ptr<CPiece> remembered = std::move(to.piece);
    to.piece = std::move(from.piece);
    const bool inCheck = IsInCheck(piece->colour, board);
    from.piece = std::move(to.piece);
    to.piece = std::move(remembered);
    return inCheck;
}

namespace {

bool HasPieceBesidesKing(uint8_t colour, const CBoard& board) {
    for (const auto& row : board.squares)
        for (const auto& square : row)
            if (square.piece && square.piece->colour == colour && square.piece->type != kKing) return true;
    return false;
}

}  // namespace

bool IsCheckmated(uint8_t colour, CBoard& board) {
    // A lone king is tried even when not in check, so one with no safe square counts as mated.
    if (HasPieceBesidesKing(colour, board) && !IsInCheck(colour, board)) return false;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            CPiece* piece = board.squares[r][c].piece.get();
            if (!piece || piece->colour != colour) continue;
            auto list = piece->GetMoves(board);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i) {
                const CMove& m = *list->moves[i];
                if (!LeavesKingInCheck(board, piece, r, c, m.toRow, m.toCol)) return false;
            }
        }
    }
    return true;
}
