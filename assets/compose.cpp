/*
 * Rebuilds what the game shows from painted pictures. AsLoaded applies the loader's half-coverage
 * key and area resampling. DrawSprite and DrawStretched place pictures with the game's 0 to 255
 * alpha. ComposeBoard layers a theme's background, optional water and land, a board of tiles with
 * one highlighted square, the starting pieces and, for the first theme, clouds into an 800 by 600
 * frame. Pictures come through the PictureSource callback, and any name it cannot resolve is
 * skipped.
 */
#include "assets/compose.h"

#include "rules/board.h"

namespace assetgen {

Canvas AsLoaded(const Canvas& painted, int drawnWidth, int drawnHeight) {
    Canvas keyed = painted;
    for (int y = 0; y < keyed.Height(); ++y)
        for (int x = 0; x < keyed.Width(); ++x) keyed.AlphaAt(x, y) = keyed.AlphaAt(x, y) >= 0.5f ? 1.0f : 0.0f;
    if (keyed.Width() == drawnWidth && keyed.Height() == drawnHeight) return keyed;
    return keyed.Resampled(drawnWidth, drawnHeight);
}

void DrawSprite(Canvas& target, const Canvas& picture, int x, int y, int alpha) {
    target.Draw(picture, x, y, alpha / 255.0f);
}

void DrawStretched(Canvas& target, const Canvas& picture, float left, float top, float width, float height, int alpha) {
    // The loops cover only target pixels the stretched rectangle touches, clipped to the target.
    const int x0 = std::max(0, int(std::floor(left))), x1 = std::min(target.Width(), int(std::ceil(left + width)));
    const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(target.Height(), int(std::ceil(top + height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Each target pixel centre picks its nearest texel by truncation. For example, left 0,
            // width 2800 and a 700-wide picture map x = 100 to 100.5 / 2800 * 700 = 25.1, texel
            // 25.
            const int sx = std::clamp(int((x + 0.5f - left) / width * picture.Width()), 0, picture.Width() - 1);
            const int sy = std::clamp(int((y + 0.5f - top) / height * picture.Height()), 0, picture.Height() - 1);
            target.Blend(x, y, picture.ColorAt(sx, sy), picture.AlphaAt(sx, sy) * alpha / 255.0f);
        }
}

namespace {
struct Theme {
    const char* background;
    const char* layer;  // drawn over the background (River Of Life) or over everything (clouds)
    const char* land;
    const char* evenTile;
    const char* oddTile;
    int tileAlpha, highlightAlpha, shift;
};

const Theme kThemes[3] = {
    {"Graphics\\Game\\Mist Mountain Screen.bmp", "Graphics\\Game\\Clouds1.bmp", nullptr,
     "Graphics\\Game\\Blue Glass Tile.bmp", "Graphics\\Game\\White Glass Tile.bmp", 100, 150, 0},
    {"Graphics\\Game\\Dungeon Screen.bmp", nullptr, nullptr, "Graphics\\Game\\Moon Rock Tile.bmp",
     "Graphics\\Game\\Smooth Rock Tile.bmp", 255, 63, 60},
    {"Graphics\\Game\\Sand.bmp", "Graphics\\Game\\Water.bmp", "Graphics\\Game\\River Of Life Land.bmp",
     "Graphics\\Game\\White Glass Tile.bmp", "Graphics\\Game\\Grey Glass Tile.bmp", 150, 100, -60},
};

const char* PieceName(int colour, int type) {
    static const char* const kNames[2][6] = {
        {"Graphics\\Game\\White King.bmp", "Graphics\\Game\\White Queen.bmp", "Graphics\\Game\\White Rook.bmp",
         "Graphics\\Game\\White Bishop.bmp", "Graphics\\Game\\White Knight.bmp", "Graphics\\Game\\White Pawn.bmp"},
        {"Graphics\\Game\\Black King.bmp", "Graphics\\Game\\Black Queen.bmp", "Graphics\\Game\\Black Rook.bmp",
         "Graphics\\Game\\Black Bishop.bmp", "Graphics\\Game\\Black Knight.bmp", "Graphics\\Game\\Black Pawn.bmp"},
    };
    // Any nonzero colour selects the second row; type is clamped to 0..5.
    return kNames[colour ? 1 : 0][std::clamp(type, 0, 5)];
}

void DrawIf(Canvas& target, const Canvas* picture, int x, int y, int alpha) {
    if (picture) DrawSprite(target, *picture, x, y, alpha);
}
}  // namespace

Canvas ComposeBoard(int theme, const PictureSource& pictures, const BoardMoment& moment) {
    // Theme numbers 1..3 select table rows 0..2; other numbers are clamped into that range.
    const Theme& t = kThemes[std::clamp(theme, 1, 3) - 1];
    Canvas frame(800, 600);
    // Opaque black underneath, so a missing background still leaves a full frame.
    frame.Fill(Color{});
    DrawIf(frame, pictures(t.background), 0, 0, 255);
    if (theme == 3) {
        if (const Canvas* water = pictures(t.layer))
            DrawStretched(frame, *water, -moment.waterLeft, moment.waterDown - 1000, 2800, 2600, 120);
        DrawIf(frame, pictures(t.land), 0, 0, 255);
    }

    CBoard board;
    board.SetUpPieces(1);
    // Square and piece screen positions are read from the board after this setup and shift.
    board.Shift(0, t.shift);
    const Canvas* evenTile = pictures(t.evenTile);
    const Canvas* oddTile = pictures(t.oddTile);
    const Canvas* highlight = pictures("Graphics\\Game\\Selected Tile.bmp");
    for (int r = 0; r < 8; ++r)
        for (int c = 7; c >= 0; --c) {
            const CBoardSquare& square = board.squares[r][c];
            DrawIf(frame, (r + c) % 2 == 0 ? evenTile : oddTile, square.x, square.y, t.tileAlpha);
            if (r == moment.highlightRow && c == moment.highlightCol)
                DrawIf(frame, highlight, square.x, square.y, t.highlightAlpha);
        }
    // Pieces are drawn in a separate pass after every tile, so no tile covers a piece.
    for (int r = 0; r < 8; ++r)
        for (int c = 7; c >= 0; --c)
            if (const CPiece* piece = board.squares[r][c].piece.get())
                DrawIf(frame, pictures(PieceName(piece->colour, piece->type)), piece->x, piece->y, 180);

    // Clouds go last, over the pieces.
    if (theme == 1)
        if (const Canvas* clouds = pictures(t.layer))
            DrawStretched(frame, *clouds, moment.cloudOffset - 2000, 0, 2800, 1200, 150);
    return frame;
}

}  // namespace assetgen
