// The chess men as lit 3D figures: each piece is modelled from a turned profile (and, for the
// knight, a carved horse's head), seen from the board's isometric angle and shaded from the left.
#pragma once

#include "assets/canvas.h"

namespace assetgen {

enum class Finish { Ivory, Ebony, Gold, Steel };

struct PieceView {
    float scale = 1;  // picture pixels per model unit (the game's pieces use 1 at twice size)
    float baseX = 0;  // where the centre of the base lands, in picture pixels
    float baseY = 0;
    float tilt = 0;             // radians about the view axis: a toppled piece lies on its side
    float yaw = 0;              // radians about the piece's own upright axis
    float elevation = 0.5117f;  // the board's view: sin = 22/45, the tiles' height to width
    // The game draws its board pieces see-through (alpha 180) over tiles, walls, grass and sky of
    // every shade, and often over each other. Lit for the board, an ebony figure is deep black
    // with a bright rim and a light edge, an ivory one pale all over with a dark contour, so each
    // reads on pale and dark ground alike (tests/scenes/board_contrast_test.cpp measures it).
    bool forBoard = false;
};

// Height of a piece's model in model units, from its base to its top.
float PieceHeight(int type);

// type: 0 king, 1 queen, 2 rook, 3 bishop, 4 knight, 5 pawn. Coverage is antialiased.
Canvas RenderPiece(int type, Finish finish, int width, int height, const PieceView& view);

}  // namespace assetgen
