// The painters: one function per kind of picture, and the sounds. Each paints at the file's size
// (the drawn size times the picture's scale) and returns coverage where it should be opaque.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "assets/asset_list.h"
#include "assets/canvas.h"
#include "assets/lettering.h"

namespace assetgen {

// What the painters share while one run of the generator lasts.
struct Studio {
    Lettering lettering;
    std::map<std::string, Canvas> finished;  // pictures already painted, by name
};

Canvas PaintPicture(const assets::Picture& picture, Studio& studio);

// Board pictures (board_art.cpp).
Canvas PaintPiece(int type, bool black, int width, int height);
Canvas PaintTile(int kind, int width, int height);
Canvas PaintSelectedTile(int width, int height);
// A mark of move help (assets::MarkVariant): a frame, a ring or a glow, clear elsewhere.
Canvas PaintMoveMark(int variant, int width, int height);

// Theme backgrounds (mist_mountain_art.cpp, dungeon_art.cpp, river_of_life_art.cpp).
Canvas PaintMistMountain(int width, int height);
Canvas PaintClouds(int width, int height);
Canvas PaintDungeon(int width, int height);
Canvas PaintSand(int width, int height);
Canvas PaintWater(int width, int height);
Canvas PaintRiverLand(int width, int height);

// Tournament results (result_art.cpp).
Canvas PaintWinner(int width, int height, Studio& studio);
Canvas PaintLoser(int width, int height, Studio& studio);

// Menus (menu_art.cpp, widget_art.cpp).
Canvas PaintMainBackground(int width, int height);
Canvas PaintLogo(int width, int height, Studio& studio);
Canvas PaintBanner(const char* label, bool green, int width, int height, Studio& studio);
Canvas PaintStonePanel(int width, int height);
Canvas PaintMarbleButton(const char* label, bool pushed, int width, int height, Studio& studio);
Canvas PaintInputBox(int width, int height);
Canvas PaintMapButton(int board, bool pushed, int width, int height, Studio& studio);
Canvas PaintSlider(int segment, bool pushed, int width, int height);
Canvas PaintIndexBox(int width, int height);
Canvas PaintIndexArrow(bool pushed, int width, int height);
Canvas PaintCursor(int width, int height);

// Title sequence (title_art.cpp).
Canvas PaintCross(int width, int height);
Canvas PaintSword(int frame, int width, int height);
Color LogoColour();
// The studio name as points: one byte triple per pixel, non-zero where a point is drawn.
std::vector<uint8_t> PaintRawLogo(Studio& studio);

// Sounds (sounds.cpp): mono samples in [-1, 1] at assets::kSampleRate.
std::vector<float> Compose(assets::Tune tune);

}  // namespace assetgen
