// TEMPORARY placeholders while the painters are written.
#include "tools/assetgen/art.h"
namespace assetgen {
// Returns a w-by-h canvas filled with one colour. Every painter below keeps only its size and
// ignores its other arguments.
static Canvas Flat(int w, int h, Color c) { Canvas x(w, h); x.Fill(c); return x; }
Canvas PaintWinner(int w, int h, Studio&) { return Flat(w, h, Rgb(60, 50, 100)); }
Canvas PaintLoser(int w, int h, Studio&) { return Flat(w, h, Rgb(60, 50, 50)); }
Canvas PaintMainBackground(int w, int h) { return Flat(w, h, Rgb(30, 30, 60)); }
Canvas PaintLogo(int w, int h, Studio&) { return Flat(w, h, Rgb(200, 160, 60)); }
// The flag is the only argument that changes a colour: set gives a greenish fill and clear a
// bluish one.
Canvas PaintBanner(const char*, bool g, int w, int h, Studio&) { return Flat(w, h, g ? Rgb(40, 160, 60) : Rgb(40, 60, 160)); }
Canvas PaintStonePanel(int w, int h) { return Flat(w, h, Rgb(90, 90, 100)); }
Canvas PaintMarbleButton(const char*, bool, int w, int h, Studio&) { return Flat(w, h, Rgb(60, 90, 180)); }
Canvas PaintInputBox(int w, int h) { return Flat(w, h, Rgb(20, 30, 60)); }
Canvas PaintMapButton(int, bool, int w, int h, Studio&) { return Flat(w, h, Rgb(100, 100, 100)); }
Canvas PaintSlider(int, bool, int w, int h) { return Flat(w, h, Rgb(60, 90, 180)); }
Canvas PaintIndexBox(int w, int h) { return Flat(w, h, Rgb(60, 90, 180)); }
Canvas PaintIndexArrow(bool, int w, int h) { return Flat(w, h, Rgb(60, 90, 180)); }
Canvas PaintCursor(int w, int h) { return Flat(w, h, Rgb(250, 250, 250)); }
Canvas PaintCross(int w, int h) { return Flat(w, h, Rgb(200, 200, 200)); }
Canvas PaintSword(int, int w, int h) { return Flat(w, h, Rgb(200, 200, 200)); }
Color LogoColour() { return Rgb(230, 190, 90); }
// The studio is ignored, and the result is always 512 × 128 × 3 = 196,608 zero bytes.
std::vector<uint8_t> PaintRawLogo(Studio&) { return std::vector<uint8_t>(512 * 128 * 3, 0); }
// Compose ignores the tune and gives 2205 zero floats.
std::vector<float> Compose(assets::Tune) { return std::vector<float>(2205, 0.0f); }
}
