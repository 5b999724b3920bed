/*
 * Provides the shared finishes for menu art: procedural marble and slate colours, a gold ramp,
 * bevel lighting and light application for shapes, and lettering. Both text entry points stamp
 * their glyphs into a mask the size of the canvas, then pass it to PaintLetters. PaintLetters
 * paints glow, shadow, outline and lit fill in that order, so each layer covers the one before.
 * PaintTextOnArc turns each letter with Rotated before stamping it. The surface functions take
 * pixel coordinates plus a scale and seed, so the same inputs always give the same colour.
 */
#include "assets/ornament.h"

#include "assets/noise.h"

namespace assetgen {

Color BlueMarble(float x, float y, float scale, uint32_t seed) {
    const float u = x / scale, v = y / scale;
    // A low-frequency warp shifts the coordinates of the clouds and veins, so they bend and swirl
    // instead of lying straight.
    const float warp = 1.6f * Fbm(u * 0.8f, v * 0.8f, seed, 4);
    const float clouds = Fbm(u + warp, v - warp * 0.5f, seed + 1, 5);
    const float vein = Ridged(u * 0.7f + warp, v * 0.9f + 0.5f * warp, seed + 2, 4);
    Color c = Mix(Rgb(22, 48, 118), Rgb(78, 122, 196), Smoothstep(-0.5f, 0.7f, clouds));
    // Ridged values near 1 mark the crease lines. Only those above about 0.8 become pale veins,
    // blended in at up to 75%.
    c = Mix(c, Rgb(200, 222, 250), 0.75f * Smoothstep(0.8f, 0.97f, vein));
    c = Mix(c, Rgb(12, 26, 70), 0.5f * Smoothstep(0.86f, 0.99f, Ridged(u * 1.7f - warp, v * 1.3f, seed + 3, 3)));
    return c;
}

Color Slate(float x, float y, float scale, uint32_t seed) {
    const float u = x / scale, v = y / scale;
    const float clouds = Fbm(u * 0.5f, v * 0.5f, seed, 5);
    const float grain = Noise(x * 0.7f, y * 0.7f, seed + 1);
    const float layers = Fbm(u * 0.3f, v * 2.2f, seed + 2, 3);
    Color c = Mix(Rgb(58, 64, 80), Rgb(84, 90, 106), 0.5f + 0.5f * clouds);
    c = c * (0.94f + 0.06f * grain + 0.06f * layers);
    return c;
}

Color Gold(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ramp runs from pale to mid gold over [0, 0.45), drops to a dark band by 0.55, then
    // climbs back to bright from a slightly warmer tone. For example, t = 0.5 lands halfway
    // between (240,196,92) and (170,112,34).
    if (t < 0.45f) return Mix(Rgb(255, 246, 196), Rgb(240, 196, 92), t / 0.45f);
    if (t < 0.55f) return Mix(Rgb(240, 196, 92), Rgb(170, 112, 34), (t - 0.45f) / 0.1f);
    return Mix(Rgb(196, 136, 46), Rgb(250, 214, 120), (t - 0.55f) / 0.45f);
}

Mask BevelLight(const Mask& shape, float width, float depth, bool sunken) {
    // The distance field is only needed up to twice the rim width. Past one width, t clamps to 1
    // and the face is flat.
    Mask height = shape.DistanceInside(width * 2);
    for (int y = 0; y < height.Height(); ++y)
        for (int x = 0; x < height.Width(); ++x) {
            const float t = std::clamp(height.At(x, y) / width, 0.0f, 1.0f);
            // This is a quarter-circle profile: t = 0 gives 0, t = 0.5 gives about 0.87, and t = 1
            // gives 1. The edge rises steeply and then rounds over.
            const float rounded = std::sqrt(1 - (1 - t) * (1 - t));
            height.At(x, y) = sunken ? 1 - rounded : rounded;
        }
    // A light blur smooths the pixel steps of the distance field before slopes are taken from it.
    // Without it, the lighting would show stair-step banding.
    height.Blur(0.8f);
    return ReliefLight(height, depth, -0.6f, -0.75f, 0.8f);
}

void ApplyLight(Canvas& c, const Mask& light, float strength) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            if (c.AlphaAt(x, y) <= 0) continue;
            // Strength scales the light's deviation from 1. For example, light 1.4 at strength 0.5
            // gives l = 1.2, and strength 0 leaves the colour untouched. Uncovered pixels are
            // skipped.
            const float l = 1 + (light.At(x, y) - 1) * strength;
            Color col = c.ColorAt(x, y) * std::max(l, 0.0f);
            // Bright slopes go toward white rather than only saturating.
            if (l > 1) col = Mix(col, Color{1, 1, 1}, std::min(0.5f, (l - 1) * 0.35f));
            c.ColorAt(x, y) = Clamp01(col);
        }
}

namespace {

// Paints one run of lettering (already placed as a mask over the whole canvas).
void PaintLetters(Canvas& c, const Mask& ink, const LetterStyle& style) {
    // The ink's bounding box sets the top and height of the gold gradient used below.
    const InkBox box = FindInk(ink);
    if (style.glow > 0) {
        const Mask glow = ink.Blurred(style.glow);
        c.PaintMask(glow, 0, 0, style.glowColour, 0.9f);
    }
    if (style.shadow > 0) {
        // The shadow is taken from the outlined shape, not the bare ink, so it matches what is
        // drawn. It is then moved down and right by the offset and softened.
        const Mask shadow = ink.Dilated(int(std::ceil(style.outline)))
                                .Shifted(int(style.shadow), int(style.shadow))
                                .Blurred(style.shadow * 0.6f);
        c.PaintMask(shadow, 0, 0, Rgb(8, 8, 12), 0.75f);
    }
    if (style.outline > 0) c.PaintMask(ink.Dilated(int(std::ceil(style.outline))), 0, 0, Rgb(28, 18, 10));
    // Letters raised a little, catching the light on their upper left.
    Mask height = ink.Blurred(1.2f);
    const Mask relief = ReliefLight(height, 2.5f, -0.6f, -0.75f, 0.8f);
    // Span is at least 1, so single-row or empty ink never divides by zero. The top row of ink
    // gets Gold(0), and the bottom row gets about Gold(1).
    const float top = float(box.top), span = float(std::max(1, box.bottom - box.top));
    c.PaintMask(ink, 0, 0, [&](int x, int y) {
        const Color base = style.gold ? Gold((y - top) / span) : style.colour;
        return Clamp01(base * (0.85f + 0.15f * relief.At(x, y)));
    });
}

Mask Rotated(const Mask& m, float angle) {
    // Square output big enough for any rotation, the glyph's centre at its centre.
    const int size = int(std::ceil(std::sqrt(float(m.Width() * m.Width() + m.Height() * m.Height())))) + 2;
    Mask out(size, size);
    const float c = std::cos(angle), s = std::sin(angle);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
            // Each output pixel is rotated back into source coordinates about both centres and
            // sampled there. Points more than a pixel outside the source are left empty.
            const float sx = c * dx + s * dy + m.Width() * 0.5f, sy = -s * dx + c * dy + m.Height() * 0.5f;
            if (sx < -1 || sy < -1 || sx > m.Width() + 1 || sy > m.Height() + 1) continue;
            out.At(x, y) = m.Sample(sx, sy);
        }
    return out;
}

}  // namespace

void PaintCentredText(Canvas& c, Lettering& lettering, Face face, int size, const std::string& text, float cx, float cy,
                      const LetterStyle& style) {
    const Mask glyphs = lettering.Text(face, size, text);
    const InkBox box = FindInk(glyphs);
    // Centred across by the ink, and down by the capitals, so descenders do not lift a word.
    const InkBox caps = FindInk(lettering.Text(face, size, "H"));
    Mask ink(c.Width(), c.Height());
    // For example, cx = 400 with ink from x 3 to 97 stamps the glyphs at x offset 350.
    ink.Stamp(glyphs, int(std::lround(cx - (box.left + box.right) * 0.5f)),
              int(std::lround(cy - (caps.top + caps.bottom) * 0.5f)));
    PaintLetters(c, ink, style);
}

void PaintTextOnArc(Canvas& c, Lettering& lettering, Face face, int size, const std::string& text, Vec2 centre,
                    float radius, bool upper, float spacing, const LetterStyle& style) {
    // Advance of each letter, then centre the run on the top (or bottom) of the circle.
    std::vector<float> advance;
    float total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each letter's advance is its own width plus the spacing. The trailing spacing is removed
        // from the total afterwards, so the run is centred on its ink.
        advance.push_back(float(lettering.Width(face, size, text.substr(i, 1))) + spacing);
        total += advance.back();
    }
    total -= spacing;
    Mask ink(c.Width(), c.Height());
    float along = -total * 0.5f;
    for (size_t i = 0; i < text.size(); ++i) {
        // Mid is the letter's centre as arc length from the top (or bottom) of the circle. Spaces
        // still advance but are not drawn.
        const float mid = along + (advance[i] - spacing) * 0.5f;
        along += advance[i];
        if (text[i] == ' ') continue;
        // Arc length over radius gives the angle, e.g. mid 50 at radius 100 is 0.5 radians. On the
        // lower arc the cosine term flips and the letter turns the other way, so the run still
        // reads left to right.
        const float theta = mid / radius;  // from the top (or bottom), positive to the right
        const Vec2 at = upper ? centre + Vec2{std::sin(theta), -std::cos(theta)} * radius
                              : centre + Vec2{std::sin(theta), std::cos(theta)} * radius;
        const Mask glyph = lettering.Text(face, size, text.substr(i, 1));
        // Centre each glyph on its line's middle height so the run sits evenly on the circle.
        Mask padded(glyph.Width(), glyph.Height());
        padded.Stamp(glyph, 0, 0);
        const Mask turned = Rotated(padded, upper ? theta : -theta);
        ink.Stamp(turned, int(std::lround(at.x - turned.Width() * 0.5f)),
                  int(std::lround(at.y - turned.Height() * 0.5f)));
    }
    PaintLetters(c, ink, style);
}

}  // namespace assetgen
