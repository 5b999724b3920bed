/*
 * Works out the move-help marks and sentences from game state. The marking functions only add
 * squares to the CBoardMarks the caller passes and never clear it, and the text functions return
 * strings for the game to draw. MarkLegalDestinations applies the same LeavesKingInCheck test that
 * the human player applies to a click, so the marks match the clicks that start a move.
 */
#include "game/move_help.h"

#include "rules/board.h"
#include "rules/check.h"

namespace {

// kPawn, and any value outside the switch, reads as "pawn".
const char* PieceName(PieceType type) {
    switch (type) {
        case kKing: return "king";
        case kQueen: return "queen";
        case kRook: return "rook";
        case kBishop: return "bishop";
        case kKnight: return "knight";
        case kPawn: break;
    }
    return "pawn";
}

}  // namespace

void MarkLegalDestinations(CBoard& board, int row, int col, CBoardMarks& marks) {
    if (!IsOnBoard(row, col)) return;
    CPiece* piece = board.PieceAt(row, col);
    if (!piece) return;
    const auto list = piece->GetMoves(board);
    if (!list) return;
    for (int i = 0; i < list->count; ++i) {
        const CMove& move = *list->moves[i];
        // Off-board destinations are dropped before the check test, so only squares of the board
        // get a mark.
        if (!IsOnBoard(move.toRow, move.toCol)) continue;
        if (!LeavesKingInCheck(board, piece, row, col, move.toRow, move.toCol))
            marks.Add(move.toRow, move.toCol, CBoardMarks::kDestination);
    }
}

void MarkLastMove(const std::vector<PgnMove>& record, CBoardMarks& marks) {
    if (record.empty()) return;
    const CMove& last = record.back().move;
    if (IsOnBoard(last.fromRow, last.fromCol)) marks.Add(last.fromRow, last.fromCol, CBoardMarks::kLastMove);
    if (IsOnBoard(last.toRow, last.toCol)) marks.Add(last.toRow, last.toCol, CBoardMarks::kLastMove);
}

bool MarkKingInCheck(CBoard& board, uint8_t colour, CBoardMarks& marks) {
    if (!IsInCheck(colour, board)) return false;
    int kingRow = -1, kingCol = -1;
    // When the side is in check but FindKing does not find its king, the function still returns
    // true and adds no mark.
    if (FindKing(colour, board, kingRow, kingCol)) marks.Add(kingRow, kingCol, CBoardMarks::kCheck);
    return true;
}

std::string RefusalText(const CRefusedClick& refused, bool kingInCheck) {
    switch (refused.reason) {
        case MoveRefusal::kNone: return {};
        case MoveRefusal::kCannotReach: {
            std::string text = "A ";
            text += PieceName(refused.piece);
            text += " cannot move there";
            return text;
        }
        // This reason leaves the switch for the three sentences below. A refused king move gets
        // the first; any other piece gets the second while its king already stands in check, else
        // the third.
        case MoveRefusal::kLeavesKingInCheck: break;
    }
    if (refused.piece == kKing) return "Your king would be in check there";
    if (kingInCheck) return "Your king is in check: that move does not save it";
    return "That move would leave your king in check";
}

// Colour 0 is White; any other value is Black.
const char* ColourText(uint8_t colour) { return colour == 0 ? "You play White" : "You play Black"; }
