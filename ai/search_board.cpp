/*
 * Fills a CSearchBoard: the constructor loads both offset tables as (column, row) pairs, and each
 * CopyFrom writes every occupied square of another board over this one.
 */
#include "ai/search_board.h"

CSearchBoard::CSearchBoard()
    : stepOffsets{{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}},
      knightOffsets{{2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}} {}

void CSearchBoard::CopyFrom(const CBoard& board) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = board.PieceAt(r, c);
            if (!piece) continue;
            CSearchSquare& square = At(r, c);
            square.type = static_cast<uint8_t>(piece->type);
            square.colour = piece->colour;
            square.hasNotMoved = piece->hasNotMoved;
            square.forwardIsUp = piece->forwardIsUp;
        }
    }
}

// Empty source squares are skipped, so a square occupied here and empty there keeps its old piece.
void CSearchBoard::CopyFrom(const CSearchBoard& board) {
    for (int i = 0; i < 64; ++i)
        if (board.squares[i].type != kEmpty) squares[i] = board.squares[i];
}
