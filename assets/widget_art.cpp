// The panels' controls: marble buttons, the input box, map buttons, the sensitivity slider, the
// list box with its arrow button, and the mouse pointer.
#include "assets/art.h"
#include "assets/compose.h"
#include "assets/noise.h"
#include "assets/ornament.h"

namespace assetgen {

namespace {

Mask RoundedRect(int width, int height, float inset, float radius) {
    return Mask::FromSdf(width, height, [&](Vec2 p) {
        return SdBox(p, {width * 0.5f, height * 0.5f}, {width * 0.5f - inset, height * 0.5f - inset}, radius);
    });
}

// A marble plate with a gold rim: raised, or pressed in when `pushed`.
Canvas MarblePlate(const Mask& shape, float s, bool pushed, uint32_t seed) {
    const Mask inside = shape.DistanceInside(10 * s);
    Canvas c(shape.Width(), shape.Height());
    c.PaintMask(shape, 0, 0, [&](int x, int y) {
        const float d = inside.At(x, y) / s;
        if (d < 1.6f) return Gold(0.25f + 0.5f * float(y) / shape.Height()) * (pushed ? 0.8f : 1.0f);
        Color marble = BlueMarble(float(x), float(y), 26 * s, seed);
        return pushed ? marble * 0.72f : marble;
    });
    ApplyLight(c, BevelLight(shape, 3.5f * s, 3 * s, pushed), pushed ? 0.8f : 1.0f);
    return c;
}

}  // namespace

Canvas PaintMarbleButton(const char* label, bool pushed, int width, int height, Studio& studio) {
    const float s = width / 127.0f;
    Canvas c = MarblePlate(RoundedRect(width, height, 0.5f * s, 7 * s), s, pushed, 2401u + uint32_t(label[0]));
    LetterStyle style;
    style.gold = false;
    style.colour = pushed ? Rgb(255, 236, 150) : Rgb(246, 248, 255);
    style.outline = 1.2f * s;
    style.shadow = pushed ? 0 : 1.5f * s;
    if (pushed) style.glow = 3 * s;
    const float nudge = pushed ? 1 * s : 0;  // pressed letters sink a pixel
    const int size = studio.lettering.FitSize(Face::Roman, int(19 * s), int(104 * s), label);
    PaintCentredText(c, studio.lettering, Face::Roman, size, label, width * 0.5f + nudge, height * 0.5f + nudge, style);
    return c;
}

Canvas PaintInputBox(int width, int height) {
    // The game writes white text inside, 3 pixels from each edge: a dark well in a marble rim.
    const float s = width / 127.0f;
    const Mask shape = RoundedRect(width, height, 0.5f * s, 5 * s);
    Canvas c = MarblePlate(shape, s, false, 2501u);
    const Mask well = RoundedRect(width, height, 3 * s, 3 * s);
    const Mask wellInside = well.DistanceInside(8 * s);
    c.PaintMask(well, 0, 0, [&](int x, int y) {
        // Shadowed under its upper and left lips.
        const float d = wellInside.At(x, y) / s;
        const float shade = 0.55f + 0.45f * Smoothstep(0, 4, d);
        return Rgb(14, 20, 44) * (0.8f + 0.2f * Noise(x / (3 * s), y / (3 * s), 2503u)) * shade +
               Rgb(6, 8, 16) * (1 - shade);
    });
    return c;
}

Canvas PaintMapButton(int board, bool pushed, int width, int height, Studio& studio) {
    const float s = width / 63.0f;
    // A miniature of the board: the game's own pictures composed, framed in gold.
    PictureSource source = [&](const char* name) -> const Canvas* {
        const std::string key = std::string("loaded:") + name;
        auto found = studio.finished.find(key);
        if (found != studio.finished.end()) return &found->second;
        auto painted = studio.finished.find(name);
        if (painted == studio.finished.end()) return nullptr;
        for (const assets::Picture& p : assets::kPictures)
            if (std::string(p.name) == name)
                return &(studio.finished[key] = AsLoaded(painted->second, p.width, p.height));
        return nullptr;
    };
    BoardMoment moment;
    moment.highlightRow = -1;
    const Canvas scene = ComposeBoard(board, source, moment);
    // The board's middle, where its tiles and pieces are.
    const int shift = board == 2 ? 60 : board == 3 ? -60 : 0;
    const int cropSize = 430, cropX = 413 - cropSize / 2, cropY = 300 + shift - cropSize / 2;
    Canvas crop(cropSize, cropSize);
    for (int y = 0; y < cropSize; ++y)
        for (int x = 0; x < cropSize; ++x) {
            const int sx = std::clamp(cropX + x, 0, 799), sy = std::clamp(cropY + y, 0, 599);
            crop.ColorAt(x, y) = scene.ColorAt(sx, sy);
            crop.AlphaAt(x, y) = 1;
        }
    const int inner = int(width - 10 * s);
    const Canvas miniature = crop.Resampled(inner, inner);

    const Mask shape = RoundedRect(width, height, 0.5f * s, 8 * s);
    Canvas c(width, height);
    c.PaintMask(shape, 0, 0,
                [&](int, int y) { return Gold(0.2f + 0.6f * float(y) / height) * (pushed ? 1.0f : 0.8f); });
    ApplyLight(c, BevelLight(shape, 3 * s, 3 * s), 1);
    const Mask window = RoundedRect(width, height, 5 * s, 5 * s);
    const Mask windowInside = window.DistanceInside(10 * s);
    c.PaintMask(window, 0, 0, [&](int x, int y) {
        Color pic =
            miniature.ColorAt(std::clamp(int(x - 5 * s), 0, inner - 1), std::clamp(int(y - 5 * s), 0, inner - 1));
        // Unchosen boards sit dimmer; the chosen one is lit and ringed with light.
        if (!pushed) pic = Mix(pic * 0.7f, Color{Luma(pic), Luma(pic), Luma(pic)} * 0.7f, 0.3f);
        const float edge = std::exp(-windowInside.At(x, y) / (2.5f * s));
        pic = pushed ? Mix(pic, Rgb(255, 236, 140), 0.8f * edge) : pic * (1 - 0.5f * edge);
        return Clamp01(pic);
    });
    return c;
}

Canvas PaintSlider(int segment, bool pushed, int width, int height) {
    const float s = width / 63.0f;
    // Three segments form one bar: rounded at the far ends only, so they join seamlessly.
    const float leftRound = segment == 0 ? 7 * s : 0, rightRound = segment == 2 ? 7 * s : 0;
    auto bar = [&](Vec2 p) {
        const float inset = 0.5f * s;
        float d = SdBox(p, {width * 0.5f, height * 0.5f}, {width * 0.5f - inset, height * 0.5f - inset}, 0);
        if (leftRound > 0 && p.x < leftRound)
            d = SdBox(p, {width * 0.5f, height * 0.5f}, {width * 0.5f - inset, height * 0.5f - inset}, leftRound);
        if (rightRound > 0 && p.x > width - rightRound)
            d = SdBox(p, {width * 0.5f, height * 0.5f}, {width * 0.5f - inset, height * 0.5f - inset}, rightRound);
        return d;
    };
    const Mask shape = Mask::FromSdf(width, height, bar);
    Canvas c(width, height);
    c.PaintMask(shape, 0, 0, [&](int x, int y) {
        return BlueMarble(float(x + segment * width), float(y), 22 * s, 2601u) * (pushed ? 0.8f : 1.0f);
    });
    // The bar's light runs along its length, so only the top and bottom edges are shaded.
    Mask height01(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            height01.At(x, y) = std::sin(3.1416f * std::clamp((y + 0.5f) / height, 0.0f, 1.0f));
    height01.Multiply(shape);
    ApplyLight(c, ReliefLight(height01, 3 * s, 0, -1, 0.8f), 0.8f);
    // A groove along the middle, lit gold when this speed is chosen, with chevrons counting it.
    const float grooveTop = 4 * s, grooveBottom = height - 4 * s;
    const float grooveLeft = segment == 0 ? 7 * s : 0, grooveRight = segment == 2 ? width - 7 * s : float(width);
    c.PaintSdf(
        [&](Vec2 p) {
            return SdBox(p, {(grooveLeft + grooveRight) * 0.5f, height * 0.5f},
                         {(grooveRight - grooveLeft) * 0.5f, (grooveBottom - grooveTop) * 0.5f}, 0);
        },
        [&](int x, int y) {
            const float t = (y - grooveTop) / (grooveBottom - grooveTop);
            if (pushed) return Mix(Rgb(255, 230, 120), Rgb(220, 140, 30), t) * (0.9f + 0.1f * std::sin(x * 0.2f));
            return Rgb(10, 18, 44) * (0.7f + 0.6f * t);
        });
    const int chevrons = segment + 1;
    const float spacing = 6 * s, cx = width * 0.5f - (chevrons - 1) * spacing * 0.5f;
    for (int i = 0; i < chevrons; ++i) {
        const float x = cx + i * spacing;
        c.PaintSdf(
            [&](Vec2 p) {
                const Vec2 tip{x + 2 * s, height * 0.5f};
                return std::min(SdSegment(p, tip, tip + Vec2{-3.5f, -3.2f} * s, 0.9f * s),
                                SdSegment(p, tip, tip + Vec2{-3.5f, 3.2f} * s, 0.9f * s));
            },
            [&](int, int) { return pushed ? Rgb(255, 255, 240) : Rgb(120, 150, 210); });
    }
    return c;
}

Canvas PaintIndexBox(int width, int height) {
    // Drawn at 255 x 255, but the box is 192 tall: the rest stays see-through so it does not
    // cover the controls below it. The rows are (31, 31)-(224, 161); the arrows stand at x 224.
    const float s = width / 255.0f;
    const float boxBottom = 192 * s;
    Canvas c(width, height);
    const Mask frame = Mask::FromSdf(width, height, [&](Vec2 p) {
        return SdBox(p, {width * 0.5f, boxBottom * 0.5f}, {width * 0.5f - 0.5f * s, boxBottom * 0.5f - 0.5f * s},
                     10 * s);
    });
    c.PaintMask(frame, 0, 0, [&](int x, int y) { return BlueMarble(float(x), float(y), 40 * s, 2701u); });
    ApplyLight(c, BevelLight(frame, 4 * s, 3 * s), 1);
    // The list well and the scroll track, sunk into the marble.
    auto well = [&](float l, float t, float r, float b) {
        const Mask m = Mask::FromSdf(width, height, [&](Vec2 p) {
            return SdBox(p, {(l + r) * 0.5f * s, (t + b) * 0.5f * s}, {(r - l) * 0.5f * s, (b - t) * 0.5f * s}, 3 * s);
        });
        const Mask inside = m.DistanceInside(10 * s);
        c.PaintMask(m, 0, 0, [&](int x, int y) {
            const float shade = 0.5f + 0.5f * Smoothstep(0, 5, inside.At(x, y) / s);
            // Faint rules between the rows.
            const float row = std::fmod((y / s - 31), 31.0f);
            const float rule = (y / s > 33 && y / s < 160 && row < 1.0f && x / s < 224) ? 1.0f : 0.0f;
            return Rgb(12, 18, 42) * shade + Rgb(40, 60, 110) * (0.5f * rule);
        });
    };
    well(29, 29, 226, 163);
    well(228, 33, 252, 159);
    // Gold lines framing the well.
    c.PaintMask(Mask::FromSdf(width, height,
                              [&](Vec2 p) {
                                  return std::fabs(SdBox(p, {127.5f * s, 96 * s}, {101 * s, 69 * s}, 5 * s)) - 0.8f * s;
                              }),
                0, 0, [&](int, int y) { return Gold(float(y) / height); });
    return c;
}

Canvas PaintIndexArrow(bool pushed, int width, int height) {
    const float s = width / 31.0f;
    Canvas c = MarblePlate(RoundedRect(width, height, 0.5f * s, 5 * s), s, pushed, 2801u);
    // The arrow is drawn flipped for the down button, so its light comes only from the left.
    const std::vector<Vec2> arrow{{15.5f * s, 7 * s}, {24 * s, 18 * s}, {19 * s, 18 * s}, {19 * s, 24 * s},
                                  {12 * s, 24 * s},   {12 * s, 18 * s}, {7 * s, 18 * s}};
    const Mask shape = Mask::FromSdf(width, height, [&](Vec2 p) { return SdPolygon(p, arrow); });
    c.PaintMask(shape.Dilated(int(1.2f * s)), 0, 0, Rgb(20, 14, 8));
    c.PaintMask(shape, 0, 0, [&](int x, int) {
        const float t = (x / s - 7) / 17;
        return pushed ? Mix(Rgb(255, 250, 220), Rgb(255, 200, 90), t) : Mix(Rgb(255, 232, 150), Rgb(190, 130, 40), t);
    });
    return c;
}

Canvas PaintCursor(int width, int height) {
    const float s = width / 15.0f;
    // A gold arrow whose tip is the picture's top-left pixel.
    const std::vector<Vec2> arrow{{-1, -1},      {0.4f, 12.2f}, {3.4f, 9.4f}, {5.8f, 14.3f},
                                  {8.0f, 13.3f}, {5.7f, 8.6f},  {10.0f, 8.4f}};
    std::vector<Vec2> scaled;
    for (Vec2 p : arrow) scaled.push_back(p * s);
    const Mask outer = Mask::FromSdf(width, height, [&](Vec2 p) { return SdPolygon(p, scaled) - 1.1f * s; });
    const Mask inner = Mask::FromSdf(width, height, [&](Vec2 p) { return SdPolygon(p, scaled) + 0.3f * s; });
    Canvas c(width, height);
    c.PaintMask(outer, 0, 0, Rgb(26, 16, 8));
    c.PaintMask(inner, 0, 0, [&](int x, int y) { return Gold(0.1f + 0.5f * (x + y) / (12 * s)); });
    // The tip must be solid so the pointer's hot spot is visible.
    for (int y = 0; y < int(s); ++y)
        for (int x = 0; x < int(s); ++x) c.Blend(x, y, Rgb(255, 240, 180), 1);
    return c;
}

}  // namespace assetgen
