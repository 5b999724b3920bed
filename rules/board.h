// The chess position as the game sees it: 64 squares, each with its tile's screen position on the
// isometric board and the piece standing on it (owned by the square), plus the en-passant target.
#pragma once

#include <cstdint>
#include <memory>

#include "rules/pieces.h"

// The isometric tile geometry, in screen pixels: where a square's tile lies, and which points a
// click hits it at. From the board's origin, one row on is 45 right and 22 down, one column on 47
// right and 23 up. A tile is hit strictly inside (6, 6)..(90, 39) from its position, so the areas
// of neighbouring tiles overlap; its centre, (46, 22) from its position, lies in its area alone.
struct CTilePoint {
    int32_t x;
    int32_t y;
};
constexpr CTilePoint TilePosition(int32_t originX, int32_t originY, int row, int col) {
    return {originX + 45 + 45 * row + 47 * col, originY + 292 + 22 * row - 23 * col};
}
constexpr CTilePoint TileCentre(CTilePoint tile) { return {tile.x + 46, tile.y + 22}; }
constexpr bool TileContains(CTilePoint tile, int32_t x, int32_t y) {
    return tile.x + 6 < x && x < tile.x + 90 && tile.y + 6 < y && y < tile.y + 39;
}

// A side's back row from column 0 to 7, as every game starts: the kings on column 3, the queens
// on column 4.
inline constexpr PieceType kBackRowPieces[8] = {kRook, kKnight, kBishop, kKing, kQueen, kBishop, kKnight, kRook};

struct CBoardSquare {
    int32_t x = 0;  // screen position of the square's tile
    int32_t y = 0;
    std::unique_ptr<CPiece> piece;  // null when empty
    bool highlighted = false;       // the human player's selected square

    CTilePoint Tile() const { return {x, y}; }
};

// (column offset, row offset): the tables keep the column first, unlike everything else.
struct CBoardOffset {
    int32_t col;
    int32_t row;
};

class CBoard {
public:
    CBoard();

    // Empties the board, recomputes the tile positions and sets up the starting position: rows 0-1
    // get colour 1 when `side` is non-zero (else 0) and advance toward row 7; rows 6-7 get the
    // other colour and advance toward row 0.
    void SetUpPieces(uint8_t side);
    void ClearPieces();                      // empties the board and recomputes tile positions
    void RemovePiece(CBoardSquare& square);  // deletes the square's piece, if any
    void RemovePiece(int row, int col);
    void PlaceSprite(int row, int col);  // sets the standing piece's sprite from the square
    void Shift(int32_t dx, int32_t dy);  // moves tiles and standing pieces on screen
    // Puts `piece` on an empty or occupied square (a piece already there is deleted) and sets its
    // sprite from the square. Used to restore saved games and to promote.
    void PutPiece(int row, int col, std::unique_ptr<CPiece> piece);

    // Screen position of the tile of (row, col) and of a piece standing there.
    int32_t TileX(int row, int col) const { return TilePosition(originX, originY, row, col).x; }
    int32_t TileY(int row, int col) const { return TilePosition(originX, originY, row, col).y; }
    static constexpr int32_t kSpriteOffsetX = 12;
    static constexpr int32_t kSpriteOffsetY = -54;

    CPiece* PieceAt(int row, int col) const { return squares[row][col].piece.get(); }

    // Makes this board an independent copy of `other`: squares, fresh copies of its pieces with
    // all their fields, origin and en-passant target.
    void CopyFrom(const CBoard& other);

    int32_t originX = 0;
    int32_t originY = 0;
    CBoardSquare squares[8][8];
    CBoardOffset stepOffsets[8];
    CBoardOffset knightOffsets[8];
    int32_t enPassantCol = -1;  // square of the pawn that has just made a double step
    int32_t enPassantRow = -1;

private:
    void ComputeSquarePositions();
};
