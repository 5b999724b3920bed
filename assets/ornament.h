// Finishes shared by the menu art: marble and stone surfaces, bevelled edges, gold lettering.
#pragma once

#include <string>

#include "assets/canvas.h"
#include "assets/lettering.h"

namespace assetgen {

// Veined marble at (x, y) in pixels; `scale` sets the size of its clouds and veins.
Color BlueMarble(float x, float y, float scale, uint32_t seed);
// Dark slate with a fine grain.
Color Slate(float x, float y, float scale, uint32_t seed);
// A metal gradient for rims and lettering: light at the top of a band, dark at its foot.
Color Gold(float t);

// Brightness of a shape's raised, rounded rim of `width` pixels lit from the upper left;
// `sunken` turns the slope inward (a pressed or recessed face). About 1 on the flat.
Mask BevelLight(const Mask& shape, float width, float depth, bool sunken = false);

// Multiplies colour by a brightness mask (where the canvas is covered).
void ApplyLight(Canvas& c, const Mask& light, float strength = 1);

struct LetterStyle {
    bool gold = true;  // gold gradient, else `colour`
    Color colour{1, 1, 1};
    float outline = 0;  // dark rim in pixels
    float shadow = 0;   // drop shadow offset in pixels (down and right)
    float glow = 0;     // soft light around the letters, in pixels
    Color glowColour{1, 0.85f, 0.4f};
};

// Paints `text` centred on (cx, cy) by its ink; `size` is the font size in pixels.
void PaintCentredText(Canvas& c, Lettering& lettering, Face face, int size, const std::string& text, float cx, float cy,
                      const LetterStyle& style);

// Paints text along a circle around `centre`: on the upper arc reading clockwise, on the lower
// arc reading counter-clockwise, so both read left to right and stand upright.
void PaintTextOnArc(Canvas& c, Lettering& lettering, Face face, int size, const std::string& text, Vec2 centre,
                    float radius, bool upper, float spacing, const LetterStyle& style);

}  // namespace assetgen
