// Puts pictures together the way the game draws them: sprites at their drawn size with the
// game's alpha, stretched layers, and a whole themed board with the starting position. Used for
// the map buttons' miniatures and for the contact sheets.
#pragma once

#include <functional>

#include "assets/canvas.h"

namespace assetgen {

// Looks a picture up by the game's name, as the game would see it: at its drawn size, with pure
// black keyed out and the file's extra resolution smoothed away. Null when there is none.
using PictureSource = std::function<const Canvas*(const char* gameName)>;

// What the loader makes of a painted picture: black where coverage is under half, then scaled
// to the drawn size by area averaging.
Canvas AsLoaded(const Canvas& painted, int drawnWidth, int drawnHeight);

void DrawSprite(Canvas& target, const Canvas& picture, int x, int y, int alpha);
// Nearest-texel stretch of a picture over a larger rectangle.
void DrawStretched(Canvas& target, const Canvas& picture, float left, float top, float width, float height, int alpha);

struct BoardMoment {
    float cloudOffset = 700;  // Mist Mountain: pixels the clouds have drifted
    float waterLeft = 300;    // River Of Life: pixels the water has drifted left and down
    float waterDown = 400;
    int highlightRow = 6;  // a selected square, or -1
    int highlightCol = 4;
};

// theme: 1 Mist Mountain, 2 Dungeon, 3 River Of Life. An 800 x 600 frame of the game's board.
Canvas ComposeBoard(int theme, const PictureSource& pictures, const BoardMoment& moment = {});

}  // namespace assetgen
