// Mist Mountain's background: snow-capped ranges fading into mist behind the board, pines on
// the near cliffs; and the layer of cloud that drifts over it.
#include "assets/art.h"
#include "assets/noise.h"

namespace assetgen {

namespace {

// Height of a mountain range's skyline (pixels from the top) at column x.
float Skyline(float x, float base, float height, float wavelength, uint32_t seed) {
    // Broad massifs carry the sharp ridges, so some peaks stand clearly above the rest.
    const float massif = 0.5f + 0.5f * Fbm(x / (wavelength * 1.8f), 0.37f * float(seed % 7), seed + 1, 2);
    const float ridge = Ridged(x / wavelength, 0.37f * float(seed % 7), seed, 5);
    return base - height * (0.35f * massif + 0.65f * ridge * ridge * (0.45f + 0.55f * massif));
}

// A dark conifer: stacked triangles of needles on a short trunk, painted as coverage.
void Pine(Canvas& c, float x, float baseY, float h, Color colour, uint32_t seed) {
    Rng rng(seed);
    const float w = h * 0.34f;
    for (int tier = 0; tier < 5; ++tier) {
        const float top = baseY - h + tier * h * 0.17f;
        const float bottom = top + h * 0.34f;
        const float half = w * (0.35f + 0.16f * tier) * rng.Range(0.85f, 1.1f);
        const std::vector<Vec2> tri{{x, top}, {x + half, bottom}, {x - half, bottom}};
        const int x0 = int(x - half - 2), x1 = int(x + half + 2), y0 = int(top - 2), y1 = int(bottom + 2);
        for (int py = std::max(0, y0); py < std::min(c.Height(), y1); ++py)
            for (int px = std::max(0, x0); px < std::min(c.Width(), x1); ++px) {
                const Vec2 p{px + 0.5f, py + 0.5f};
                const float jag = 1.2f * Noise(p.x * 0.5f, p.y * 0.5f, seed);
                const float cover = std::clamp(0.5f - (SdPolygon(p, tri) + jag), 0.0f, 1.0f);
                // Lit on the left, like everything on the board.
                const float side = std::clamp((x - p.x) / half, -1.0f, 1.0f);
                c.Blend(px, py, colour * (1 + 0.22f * side), cover);
            }
    }
}

}  // namespace

Canvas PaintMistMountain(int width, int height) {
    const float s = width / 800.0f;
    Canvas c(width, height);
    const Vec2 sun{170 * s, 95 * s};
    c.Shade([&](int x, int y) {
        const float t = float(y) / (330 * s);
        Color sky = Mix(Rgb(112, 146, 192), Rgb(226, 232, 238), Smoothstep(0, 1, t));
        sky = Mix(sky, Rgb(242, 230, 214), Smoothstep(0.75f, 1.1f, t) * 0.6f);
        const float glow = std::exp(-Length(Vec2{float(x), float(y)} - sun) / (180 * s));
        sky = sky + Rgb(255, 240, 210) * (0.35f * glow);
        // Thin high cloud drawn out by the wind.
        const float streak = Fbm(x / (260 * s), y / (26 * s), 3u, 4);
        sky = Mix(sky, Rgb(248, 248, 250), 0.35f * Smoothstep(0.1f, 0.6f, streak) * (1 - t));
        return sky;
    });

    // Ranges from the farthest to the nearest; each one darker, sharper and lower on the screen,
    // with mist pooling in the valley below it.
    struct Range {
        float base, rise, wavelength;
        Color lit, shadow, fog;
        float snowLine;
    };
    const Range ranges[] = {
        {250, 230, 300, Rgb(178, 192, 214), Rgb(150, 166, 192), Rgb(214, 222, 232), 70},
        {310, 260, 250, Rgb(150, 163, 186), Rgb(104, 120, 150), Rgb(206, 215, 228), 60},
        {380, 250, 210, Rgb(124, 133, 150), Rgb(70, 84, 110), Rgb(198, 208, 222), 50},
        {455, 170, 160, Rgb(92, 104, 110), Rgb(52, 64, 80), Rgb(190, 200, 214), 0},
    };
    // Peaks rise toward the sides so the board in the middle has open sky above it.
    auto skylineOf = [&](int i, float sx) {
        const float sides = 0.55f + 0.45f * std::pow(std::fabs(sx - 420) / 420, 1.3f);
        return Skyline(sx, ranges[i].base, ranges[i].rise * sides, ranges[i].wavelength, 101u + 17u * i);
    };
    for (int i = 0; i < 4; ++i) {
        const Range& r = ranges[i];
        const uint32_t seed = 101u + 17u * i;
        auto skyline = [&](float sx) { return skylineOf(i, sx); };
        // Spurs and gullies running down from the crest.
        auto terrain = [&](float sx, float depth) {
            const float u = sx / (r.wavelength * 0.35f), v = depth / (r.wavelength * 0.35f);
            return Ridged(u + 0.8f * v, v - 0.35f * u, seed + 5, 4);
        };
        for (int x = 0; x < width; ++x) {
            const float sx = x / s;
            const float top = skyline(sx) * s;
            // The crest's own slope: faces turned left catch the light.
            const float crest = std::clamp((skyline(sx + 4) - skyline(sx - 4)) / 8, -1.5f, 1.5f);
            // Rows hidden behind a nearer range need no painting.
            float hidden = float(height);
            for (int j = i + 1; j < 4; ++j) hidden = std::min(hidden, skylineOf(j, sx) * s + 2);
            for (int y = std::max(0, int(top)); y < std::min(height, int(hidden)); ++y) {
                const float depth = (y - top) / s;
                const float cover = std::clamp(y + 1 - top, 0.0f, 1.0f);
                const float right = terrain(sx + 1.5f, depth), left = terrain(sx - 1.5f, depth);
                const float spur = (right - left) * 3.5f;
                const float faceLit = std::clamp(0.5f - crest * std::exp(-depth / 70) * 0.8f + spur, 0.0f, 1.0f);
                const float grain = Fbm(sx / 12, depth / 12, seed + 3, 3);
                Color ground = Mix(r.shadow, r.lit, faceLit) * (0.94f + 0.1f * grain);
                if (r.snowLine > 0) {
                    // Snow caps only the high summits, reaching down the spurs.
                    const float altitude = (r.base - top / s) / r.rise;
                    const float line =
                        r.snowLine * Smoothstep(0.35f, 0.8f, altitude) * (0.5f + 0.35f * (right + left)) +
                        8 * Fbm(sx / 40, depth / 30, seed + 9, 3);
                    const float snow = 1 - Smoothstep(line - 4, line + 4, depth);
                    ground = Mix(ground, Mix(Rgb(168, 184, 212), Rgb(250, 251, 255), faceLit), snow);
                }
                const float fog = Smoothstep(25, 160, depth) * 0.88f;
                c.Blend(x, y, Mix(ground, r.fog, fog), cover);
            }
        }
    }

    // Near cliffs with pines in the two lower corners, framing the board.
    for (int corner = 0; corner < 2; ++corner) {
        const float dir = corner == 0 ? 1.0f : -1.0f;
        const float edgeX = corner == 0 ? 0 : 800;
        for (int x = 0; x < width; ++x) {
            const float sx = x / s;
            const float along = (sx - edgeX) * dir;  // 0 at the screen edge, growing inward
            const float top = (470 + along * 0.55f + 14 * Fbm(sx / 50, 3.0f + corner, 211u, 4)) * s;
            for (int y = std::max(0, int(top)); y < height; ++y) {
                const float cover = std::clamp(y + 1 - top, 0.0f, 1.0f);
                const float n = Fbm(sx / 30, y / s / 30, 223u, 4);
                c.Blend(x, y, Rgb(46, 58, 62) * (0.9f + 0.25f * n), cover);
            }
        }
        Rng rng(300 + corner);
        for (int i = 0; i < 9; ++i) {
            const float along = rng.Range(5, 230);
            const float x = edgeX + dir * along;
            const float baseY = 470 + along * 0.55f + 12;
            Pine(c, x * s, baseY * s, rng.Range(60, 110) * s * (1.1f - along / 600), Rgb(34, 50, 46),
                 400u + i + corner * 20);
        }
    }
    return c;
}

Canvas PaintClouds(int width, int height) {
    // The picture is stretched 3.5 times across and twice down over the scene, and only its top
    // half is ever on screen. Its drift jumps back by 2000 screen pixels every 50 seconds, which is
    // 4000/7 picture pixels: the mist repeats across with that period so the jump cannot be seen.
    const float s = width / 800.0f;
    const float period = 4000.0f / 7.0f * s;
    const int cellsAcross = 5;
    const float cell = period / cellsAcross;
    // The density is smooth, so it is worked out on a grid half as fine and interpolated.
    Mask field(width / 2 + 1, height / 2 + 1);
    Mask shading(width / 2 + 1, height / 2 + 1);
    for (int gy = 0; gy < field.Height(); ++gy) {
        const float y = gy * 2.0f;
        const float screenY = y / s * 2;  // rows of the stretched layer on screen
        // Thicker above the board's far corner and below its near one, thin over the squares.
        const float band = 0.3f + 0.7f * (1 - Smoothstep(60, 170, screenY)) + 0.25f * Smoothstep(480, 600, screenY);
        for (int gx = 0; gx < field.Width(); ++gx) {
            const float x = gx * 2.0f;
            // Broad, slowly varying banks: the layer is drawn with hard texel steps, so its density
            // must change gently from one texel to the next.
            const float n = Fbm(x / cell, y / (cell * 0.3f), 907u, 3, 0.45f, cellsAcross, 0);
            const float wisps = Ridged(x / (cell * 0.5f), y / (cell * 0.1f), 911u, 2, cellsAcross * 2, 0);
            field.At(gx, gy) = std::min(Smoothstep(-0.05f, 0.7f, n * 0.85f + 0.2f * wisps) * band, 0.7f);
            shading.At(gx, gy) = 0.92f + 0.08f * Smoothstep(-0.3f, 0.5f, n);
        }
    }
    Canvas c(width, height);
    static constexpr float kBayer[2][2] = {{0.125f, 0.625f}, {0.875f, 0.375f}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Dithered coverage: the loader's smoothing of this twice-size picture turns it into
            // soft, partial mist.
            if (field.Sample(x * 0.5f + 0.5f, y * 0.5f + 0.5f) > kBayer[y & 1][x & 1]) {
                c.ColorAt(x, y) = Rgb(236, 241, 248) * shading.Sample(x * 0.5f + 0.5f, y * 0.5f + 0.5f);
                c.AlphaAt(x, y) = 1;
            }
        }
    return c;
}

}  // namespace assetgen
