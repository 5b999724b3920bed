// The pictures every theme draws the board with: two tiles by square parity, the highlight of the
// selected square and the twelve piece pictures, and the order in which they are drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics.h"
#include "scenes/board_marks.h"

class CBoard;

// What a theme chooses for its board; the piece pictures are the same for every theme.
struct CTileTheme {
    const char* evenTile;  // squares whose row + column is even, such as (0, 0)
    const char* oddTile;
    uint8_t tileAlpha;
    uint8_t highlightAlpha;
    // Move help's marks in this board's colours (CBoardMarks' last move, destination, check), and
    // how strongly they are drawn.
    const char* lastMoveMark;
    const char* destinationMark;
    const char* checkMark;
    uint8_t markAlpha;
};

class CBoardPictures {
public:
    static constexpr float kTileWidth = 127, kTileHeight = 63;
    static constexpr float kPieceWidth = 63, kPieceHeight = 127;
    static constexpr uint8_t kPieceAlpha = 180;

    void Load(CDirectGraphics8& graphics, const CTileTheme& theme);
    void Release();
    bool IsLoaded() const { return evenTile != nullptr; }

    // Row 0 to 7, each from column 7 down to 0, so that nearer tiles overlap farther ones: each
    // tile, then its highlight and its marks; then, in the same square order, the pieces at their
    // own sprite positions (a moving piece is between squares).
    void Draw(CDirectGraphics8& graphics, const CBoard& board, const CBoardMarks& marks);

private:
    void DrawTiles(CDirectGraphics8& graphics, const CBoard& board, const CBoardMarks& marks);
    CSprite& MarkSprite(CBoardMarks::Mark mark) const;
    void DrawPieces(CDirectGraphics8& graphics, const CBoard& board);

    std::unique_ptr<CSprite> evenTile;
    std::unique_ptr<CSprite> oddTile;
    std::unique_ptr<CSprite> highlight;
    std::unique_ptr<CSprite> lastMoveMark;
    std::unique_ptr<CSprite> destinationMark;
    std::unique_ptr<CSprite> checkMark;
    std::unique_ptr<CSprite> pieces[2][6];  // by colour (0 White, 1 Black) and type (king ... pawn)
};
