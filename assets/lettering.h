// Lettering for banners, buttons and emblems: text rendered with Debian's fonts through SDL2_ttf
// into coverage masks that the painters shade like any other shape.
#pragma once

#include <memory>
#include <string>

#include "assets/canvas.h"

namespace assetgen {

enum class Face {
    Roman,        // a Palatino-like book face, bold: banners and buttons
    RomanItalic,  // its bold italic
    Chancery,     // a calligraphic italic: the studio name and signatures
    Sans,         // a plain bold sans: small marks
};

// Starts SDL2_ttf for the generator's lifetime and opens fonts on demand.
class Lettering {
public:
    Lettering();
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    bool Ready() const { return ready; }
    const std::string& Error() const { return error; }

    // The text's coverage, as wide as its advance and as tall as the font's line.
    Mask Text(Face face, int pixelSize, const std::string& text);
    // The largest size up to `maxSize` at which the text fits `maxWidth` pixels.
    int FitSize(Face face, int maxSize, int maxWidth, const std::string& text);
    int Width(Face face, int pixelSize, const std::string& text);

private:
    void* Open(Face face, int pixelSize);  // TTF_Font*, cached
    struct Cache;
    std::unique_ptr<Cache> cache;
    bool ready = false;
    std::string error;
};

// Finds the box that holds the mask's coverage (for centring glyphs by their ink, not their line).
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};
InkBox FindInk(const Mask& m, float threshold = 0.05f);

}  // namespace assetgen
