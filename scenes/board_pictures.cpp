/*
 * Loads a theme's tile, highlight and mark pictures and the shared piece pictures into sprites,
 * and draws the board from them each frame. Load must come before Draw; until then Draw returns at
 * once, since IsLoaded looks at the even tile. Drawing makes two passes in the same square order,
 * tiles with their highlight and marks first and then pieces, so every piece lies over every tile.
 * Release drops every sprite, after which IsLoaded is false again and a later Load refills them.
 */
#include "scenes/board_pictures.h"

#include "platform/media_factory.h"
#include "rules/board.h"

namespace {

// Indexed [colour][type] in the same order as pieces, so [0][0] is the White King picture.
const char* const kPieceFiles[2][6] = {
    {"Graphics\\Game\\White King.bmp", "Graphics\\Game\\White Queen.bmp", "Graphics\\Game\\White Rook.bmp",
     "Graphics\\Game\\White Bishop.bmp", "Graphics\\Game\\White Knight.bmp", "Graphics\\Game\\White Pawn.bmp"},
    {"Graphics\\Game\\Black King.bmp", "Graphics\\Game\\Black Queen.bmp", "Graphics\\Game\\Black Rook.bmp",
     "Graphics\\Game\\Black Bishop.bmp", "Graphics\\Game\\Black Knight.bmp", "Graphics\\Game\\Black Pawn.bmp"},
};

// Moves the sprite to the given pixel position, then draws it; the sprite keeps that position
// until its next placement.
void DrawAt(CDirectGraphics8& graphics, CSprite& sprite, int32_t x, int32_t y) {
    sprite.SetPosition(static_cast<float>(x), static_cast<float>(y));
    graphics.DrawSprite(sprite);
}

}  // namespace

void CBoardPictures::Load(CDirectGraphics8& graphics, const CTileTheme& theme) {
    for (int colour = 0; colour < 2; ++colour) {
        for (int type = 0; type < 6; ++type) {
            // Pieces take their own size and kPieceAlpha rather than the theme's, so they look the
            // same on every board.
            pieces[colour][type] =
                LoadPicture(&graphics, kPieceWidth, kPieceHeight, kPieceFiles[colour][type], kPieceAlpha);
        }
    }
    // Every theme shares the highlight picture; only its strength comes from the theme.
    highlight =
        LoadPicture(&graphics, kTileWidth, kTileHeight, "Graphics\\Game\\Selected Tile.bmp", theme.highlightAlpha);
    lastMoveMark = LoadPicture(&graphics, kTileWidth, kTileHeight, theme.lastMoveMark, theme.markAlpha);
    destinationMark = LoadPicture(&graphics, kTileWidth, kTileHeight, theme.destinationMark, theme.markAlpha);
    checkMark = LoadPicture(&graphics, kTileWidth, kTileHeight, theme.checkMark, theme.markAlpha);
    evenTile = LoadPicture(&graphics, kTileWidth, kTileHeight, theme.evenTile, theme.tileAlpha);
    oddTile = LoadPicture(&graphics, kTileWidth, kTileHeight, theme.oddTile, theme.tileAlpha);
}

void CBoardPictures::Release() {
    evenTile.reset();
    oddTile.reset();
    highlight.reset();
    lastMoveMark.reset();
    destinationMark.reset();
    checkMark.reset();
    for (auto& colour : pieces)
        for (auto& sprite : colour) sprite.reset();
}

void CBoardPictures::Draw(CDirectGraphics8& graphics, const CBoard& board, const CBoardMarks& marks) {
    // Before Load or after Release the sprites are null, so this check keeps DrawTiles and
    // DrawPieces from dereferencing them.
    if (!IsLoaded()) return;
    DrawTiles(graphics, board, marks);
    DrawPieces(graphics, board);
}

// Any value other than last move or destination falls through to the check mark, so every call
// returns a sprite.
CSprite& CBoardPictures::MarkSprite(CBoardMarks::Mark mark) const {
    switch (mark) {
        case CBoardMarks::kLastMove: return *lastMoveMark;
        case CBoardMarks::kDestination: return *destinationMark;
        case CBoardMarks::kCheck: break;
    }
    return *checkMark;
}

void CBoardPictures::DrawTiles(CDirectGraphics8& graphics, const CBoard& board, const CBoardMarks& marks) {
    for (int row = 0; row < 8; ++row) {
        for (int col = 7; col >= 0; --col) {
            const CBoardSquare& square = board.squares[row][col];
            // Parity picks the tile: (0, 0) is even and (0, 1) odd, so neighbouring squares
            // alternate.
            DrawAt(graphics, (row + col) % 2 == 0 ? *evenTile : *oddTile, square.x, square.y);
            // Only a value of exactly 1 draws the highlight.
            if (square.highlighted == 1) DrawAt(graphics, *highlight, square.x, square.y);
            // Marks go over the highlight in kDrawOrder, so a destination mark covers a check mark
            // on the same square.
            for (const CBoardMarks::Mark mark : CBoardMarks::kDrawOrder)
                if (marks.Has(row, col, mark)) DrawAt(graphics, MarkSprite(mark), square.x, square.y);
        }
    }
}

void CBoardPictures::DrawPieces(CDirectGraphics8& graphics, const CBoard& board) {
    for (int row = 0; row < 8; ++row) {
        for (int col = 7; col >= 0; --col) {
            const CPiece* piece = board.squares[row][col].piece.get();
            // A piece of an unknown colour or kind (never made by the game) has no picture.
            if (!piece || piece->colour > 1 || piece->type < 0 || piece->type > 5) continue;
            // Indexed as kPieceFiles was loaded, colour first, then type.
            DrawAt(graphics, *pieces[piece->colour][piece->type], piece->x, piece->y);
        }
    }
}
