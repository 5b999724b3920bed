#include "game/human_player.h"

#include "platform/input.h"
#include "rules/check.h"

CHumanPlayer::CHumanPlayer(CAnimationClocks& clocks, uint8_t playerColour, uint8_t playerSide, const char* playerName)
    : CPlayer(clocks, playerColour, playerSide, playerName) {
    skill = kPlayerHuman;
    moving = false;
    currentStep = 0;
    selRow = 0;
    selCol = 0;
}

bool CHumanPlayer::OwnPieceAt(const CBoard& board, int row, int col) const {
    if (!IsOnBoard(row, col)) return false;
    const CPiece* piece = board.PieceAt(row, col);
    return piece && piece->colour == colour;
}

void CHumanPlayer::HighlightSelection(CBoard& board) const {
    for (auto& row : board.squares)
        for (auto& square : row) square.highlighted = false;
    if (OwnPieceAt(board, selRow, selCol)) board.squares[selRow][selCol].highlighted = true;
}

bool CHumanPlayer::SquareUnderCursor(const CBoard& board, int mx, int my, int& row, int& col) {
    bool hit = false;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (TileContains(board.squares[r][c].Tile(), mx, my)) {
                row = r;
                col = c;
                hit = true;
            }
        }
    }
    return hit;
}

void CHumanPlayer::TryStartMoveTo(CBoard& board, int row, int col) {
    if (!OwnPieceAt(board, selRow, selCol)) return;
    CPiece* piece = board.PieceAt(selRow, selCol);
    auto list = piece->GetMoves(board);
    if (!list) return;
    MoveRefusal refusal = MoveRefusal::kCannotReach;
    for (int i = 0; i < list->count; ++i) {
        const CMove& candidate = *list->moves[i];
        if (candidate.toRow != row || candidate.toCol != col) continue;
        if (LeavesKingInCheck(board, piece, selRow, selCol, row, col)) {
            refusal = MoveRefusal::kLeavesKingInCheck;
            continue;
        }
        move.CopyFrom(candidate);
        moving = true;
    }
    if (moving) return;
    refused.reason = refusal;
    refused.piece = piece->type;
    ++refused.count;
}

void CHumanPlayer::ClearSelection(CBoard& board) {
    selRow = -1;
    selCol = -1;
    HighlightSelection(board);
}

bool CHumanPlayer::MakeMove(CBoard& board, CMouse* mouse) {
    if (AdvanceMove(move, board)) {
        for (auto& row : board.squares)
            for (auto& square : row) square.highlighted = false;
        return true;
    }
    if (moving) return false;
    // Everything below runs on every frame in which the left button is held, so holding it
    // re-evaluates the click until a move starts.
    if (!mouse || !(mouse->buttons[0] & 0x80)) return false;

    HighlightSelection(board);
    int row = -1;
    int col = -1;
    if (!SquareUnderCursor(board, mouse->x, mouse->y, row, col)) return false;
    if (OwnPieceAt(board, row, col)) {
        selRow = row;
        selCol = col;
        // Drawn from here on: a press seen for a single frame (a tap, a click at a low frame rate)
        // would otherwise leave the highlight on the old square until the next press.
        HighlightSelection(board);
        return false;
    }
    // The move starts to play on the next call.
    TryStartMoveTo(board, row, col);
    return false;
}
