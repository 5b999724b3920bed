/*
 * Keeps the squares, the pieces they own, and each tile's and sprite's screen position. Pieces
 * enter through PutPiece or SetUpPieces, which set the sprite from the square, and leave through
 * RemovePiece or by being overwritten. CopyFrom builds an independent board with cloned pieces.
 */
#include "rules/board.h"

// Entry i of stepOffsets gives the same change as direction code i (entry 0: column +1, row -1);
// knightOffsets lists the jumps that a knight move's step indexes.
CBoard::CBoard()
    : stepOffsets{{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}},
      knightOffsets{{2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}} {}

void CBoard::ComputeSquarePositions() {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // Example: tile (0, 0) lies at the origin plus (45, 292).
            squares[r][c].x = TileX(r, c);
            squares[r][c].y = TileY(r, c);
        }
    }
}

void CBoard::ClearPieces() {
    for (auto& row : squares)
        for (auto& square : row) square.piece.reset();
    ComputeSquarePositions();
}

void CBoard::SetUpPieces(uint8_t side) {
    ClearPieces();
    const uint8_t topColour = side ? 1 : 0;
    auto place = [&](int r, int c, int32_t type, uint8_t colour, uint8_t forwardIsUp) {
        // Back-row types all lie in 0..5, so CreatePiece returns a piece here.
        auto piece = CreatePiece(type);
        piece->colour = colour;
        piece->forwardIsUp = forwardIsUp;
        PutPiece(r, c, std::move(piece));
    };
    for (int c = 0; c < 8; ++c) {
        place(0, c, kBackRowPieces[c], topColour, 1);
        place(1, c, kPawn, topColour, 1);
        place(6, c, kPawn, !topColour, 0);
        place(7, c, kBackRowPieces[c], !topColour, 0);
    }
}

void CBoard::RemovePiece(CBoardSquare& square) { square.piece.reset(); }

void CBoard::RemovePiece(int row, int col) {
    if (IsOnBoard(row, col)) RemovePiece(squares[row][col]);
}

void CBoard::PlaceSprite(int row, int col) {
    if (!IsOnBoard(row, col)) return;
    CBoardSquare& square = squares[row][col];
    if (!square.piece) return;
    square.piece->x = square.x + kSpriteOffsetX;
    square.piece->y = square.y + kSpriteOffsetY;
}

// Tiles and pieces move by the same amount, so sprites stay on their squares without PlaceSprite.
void CBoard::Shift(int32_t dx, int32_t dy) {
    for (auto& row : squares) {
        for (auto& square : row) {
            square.x += dx;
            square.y += dy;
            if (square.piece) {
                square.piece->x += dx;
                square.piece->y += dy;
            }
        }
    }
}

void CBoard::PutPiece(int row, int col, std::unique_ptr<CPiece> piece) {
    if (!IsOnBoard(row, col)) return;
    squares[row][col].piece = std::move(piece);
    PlaceSprite(row, col);
}

void CBoard::CopyFrom(const CBoard& other) {
    // A self-copy would reset each piece before cloning it, so it is skipped.
    if (&other == this) return;
    originX = other.originX;
    originY = other.originY;
    enPassantRow = other.enPassantRow;
    enPassantCol = other.enPassantCol;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CBoardSquare& source = other.squares[r][c];
            CBoardSquare& square = squares[r][c];
            square.x = source.x;
            square.y = source.y;
            square.highlighted = source.highlighted;
            square.piece.reset();
            // A piece of unknown type clones to null and leaves the square empty.
            if (source.piece) square.piece = ClonePiece(*source.piece);
        }
    }
}
