// One run of the generator: paints every picture, composes every sound and writes them under the
// data folder with the names the game asks for.
#pragma once

#include <string>

#include "assets/art.h"

namespace assetgen {

// `only`, when not empty, limits the run to names containing it (for working on one picture).
bool Generate(const std::string& dataFolder, const std::string& only, Studio& studio);

// Contact sheets of what is in `dataFolder`, as PNG files in `sheetFolder` (sheets.cpp).
bool WriteSheets(const std::string& dataFolder, const std::string& sheetFolder, Studio& studio);

// The desktop icons: the game's emblem as square PNGs with transparency, one per size, written as
// `<iconFolder>/<N>x<N>/apps/corvane-chess.png` the way the hicolor icon theme lays them out
// (sheets.cpp).
inline constexpr int kIconSizes[] = {48, 64, 128, 256};
bool WriteIcons(const std::string& iconFolder, Studio& studio);

}  // namespace assetgen
