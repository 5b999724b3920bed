// The three themed boards' backgrounds and their moving layers.
#include "assets/art.h"
#include "assets/noise.h"

namespace assetgen {

namespace {

// Board geometry in screen pixels: the board's edges run along these directions.
constexpr float kColumnSlope = -23.0f / 47.0f;  // toward higher columns: right and up
constexpr float kRowSlope = 22.0f / 45.0f;      // toward higher rows: right and down
constexpr float kTau = 6.2831853f;

// ---- Mist Mountain -----------------------------------------------------------------------------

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

// ---- Dungeon -----------------------------------------------------------------------------------

namespace {

// The vault's back corner stands behind the board's far corner; its walls run along the board's
// edges, so floor and board share one grid.
constexpr Vec2 kCorner{421, 128};

struct Torch {
    Vec2 flame;   // centre of the flame, screen pixels
    float reach;  // how far its light carries
};
const Torch kTorches[2] = {{{196, 112}, 340}, {{646, 114}, 340}};

float TorchLight(Vec2 p) {
    float light = 0;
    for (const Torch& t : kTorches) {
        const float d = Length(p - t.flame) / t.reach;
        light += 1.0f / (1 + 9 * d * d);
    }
    return light;
}

Color DungeonLight(Vec2 p, Color albedo) {
    const float warm = TorchLight(p);
    return albedo * (Rgb(54, 60, 80) * 0.9f + Rgb(255, 170, 90) * (1.25f * warm));
}

// Stone blocks on a wall: `u` runs along the wall, `h` up from its foot (pixels).
Color WallStone(float u, float h, uint32_t seed) {
    const float course = 38, length = 74;
    const int row = int(std::floor(h / course));
    const float shift = (row % 2) * length * 0.5f;
    const int col = int(std::floor((u + shift) / length));
    const float fu = (u + shift) / length - col, fh = h / course - row;
    const uint32_t id = Hash(col, row, seed);
    const float mortar = std::min({fu * length, (1 - fu) * length, fh * course, (1 - fh) * course});
    const float tone = 0.8f + 0.35f * float(id & 0xFF) / 255.0f;
    Color stone = Mix(Rgb(118, 108, 98), Rgb(100, 104, 112), float((id >> 8) & 0xFF) / 255.0f) * tone;
    const float grain = Fbm(u / 9, h / 9, seed + 3, 4);
    stone = stone * (0.88f + 0.22f * grain);
    // Chipped edges: lighter on the upper lip, darker under it.
    stone = stone * (1 + 0.25f * Smoothstep(4, 0, (1 - fh) * course) - 0.3f * Smoothstep(5, 0, fh * course));
    const float joint = Smoothstep(1.2f, 3.2f, mortar + 1.5f * Noise(u / 4, h / 4, seed + 7));
    return Mix(Rgb(40, 36, 34), stone, joint);
}

// Flagstones on the floor, in the board's own diagonal grid (two squares a side).
Color FloorStone(Vec2 p) {
    const Vec2 rel = p - Vec2{45, 292 + 60 + 22};
    // Board coordinates: rows grow along (45, 22), columns along (47, -23).
    const float det = 45.0f * -23.0f - 22.0f * 47.0f;
    const float row = (rel.x * -23.0f - rel.y * 47.0f) / det;
    const float col = (45.0f * rel.y - 22.0f * rel.x) / det;
    const float gr = row / 2, gc = col / 2;
    const int ir = int(std::floor(gr)), ic = int(std::floor(gc));
    const float fr = gr - ir, fc = gc - ic;
    const uint32_t id = Hash(ir, ic, 555u);
    const float edge = std::min({fr, 1 - fr, fc, 1 - fc}) * 90;
    Color stone = Mix(Rgb(104, 98, 92), Rgb(88, 92, 100), float(id & 0xFF) / 255.0f) *
                  (0.85f + 0.25f * float((id >> 8) & 0xFF) / 255.0f);
    stone = stone * (0.85f + 0.25f * Fbm(p.x / 14, p.y / 7, 561u, 4));
    const float crack = Ridged(p.x / 60, p.y / 30, 563u + (id & 3), 3);
    stone = stone * (1 - 0.35f * Smoothstep(0.93f, 0.99f, crack));
    return Mix(Rgb(34, 30, 28), stone, Smoothstep(1.5f, 4.0f, edge));
}

// An arched door of oak planks bound with iron, set into the right wall. `u` and `h` are the
// wall's own coordinates; returns false outside the door and its stone frame.
bool Door(float u, float h, Color& colour) {
    constexpr float kCentre = 118, kHalf = 30, kSpring = 62;
    const float dx = u - kCentre;
    const float arch = h <= kSpring ? std::fabs(dx) - kHalf : Length(Vec2{dx, h - kSpring}) - kHalf;
    if (arch > 7) return false;
    if (arch > 0) {  // the frame of dressed stones around it
        const float voussoir = std::fmod(std::atan2(h - kSpring, dx) * 6 + 20, 1.0f);
        colour = Rgb(132, 122, 110) * (0.85f + 0.2f * Noise(u / 3, h / 3, 811u)) *
                 (voussoir < 0.08f && h > kSpring ? 0.5f : 1.0f);
        return true;
    }
    const float plank = std::fmod(dx + kHalf, 12.0f);
    Color wood = Rgb(92, 58, 34) * (0.8f + 0.25f * Fbm(u / 2.5f, h / 20, 813u, 3)) * (plank < 1.2f ? 0.45f : 1.0f);
    for (float band : {14.0f, 50.0f}) {
        if (std::fabs(h - band) < 3) wood = Rgb(48, 44, 44) * (1.1f - 0.3f * (h - band + 3) / 6);
        if (std::fabs(h - band) < 1.6f && std::fmod(dx + 300, 8.0f) < 2.2f) wood = Rgb(120, 112, 106);
    }
    // A ring handle.
    const float ring = std::fabs(Length(Vec2{dx - 16, h - 36}) - 4);
    if (ring < 1.1f) wood = Rgb(70, 64, 62);
    colour = wood * (0.75f + 0.25f * Smoothstep(-12, 0, arch));
    return true;
}

void PaintFlame(Canvas& c, Vec2 centre, float size, uint32_t seed) {
    // The glow first, then the flame's body from its red rim to its white heart.
    for (int y = int(centre.y - size * 6); y < int(centre.y + size * 6); ++y)
        for (int x = int(centre.x - size * 6); x < int(centre.x + size * 6); ++x) {
            const float d = Length(Vec2{x + 0.5f, y + 0.5f} - centre) / (size * 5);
            c.Blend(x, y, Rgb(255, 180, 90), 0.45f * std::exp(-d * d * 5));
        }
    for (int y = int(centre.y - size * 3); y < int(centre.y + size * 1.5f); ++y)
        for (int x = int(centre.x - size * 1.5f); x < int(centre.x + size * 1.5f); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float up = (centre.y + size - p.y) / (size * 3.6f);  // 0 at the foot, 1 at the tip
            if (up < 0 || up > 1) continue;
            const float sway = 0.25f * size * std::sin(up * 5 + float(seed)) * up;
            const float halfWidth =
                size * 0.9f * std::sqrt(std::max(0.0f, std::sin(3.1416f * std::pow(1 - up, 0.7f)))) * (1 - 0.45f * up);
            const float off = std::fabs(p.x - centre.x - sway) / std::max(halfWidth, 0.3f);
            const float flicker = 0.2f * Noise(p.x * 0.3f, p.y * 0.2f, seed);
            const float heat = std::clamp(1 - off + flicker, 0.0f, 1.0f) * (1 - 0.6f * up);
            if (off >= 1) continue;
            const Color colour = heat > 0.55f ? Mix(Rgb(255, 220, 120), Rgb(255, 252, 235), (heat - 0.55f) / 0.45f)
                                              : Mix(Rgb(220, 70, 20), Rgb(255, 220, 120), heat / 0.55f);
            c.Blend(x, y, colour, std::clamp((1 - off) * 3, 0.0f, 1.0f));
        }
}

void PaintTorch(Canvas& c, const Torch& t, float s) {
    // A wall plate, a wooden stick and an iron basket holding the fire.
    const Vec2 f = t.flame;
    const Bounds near = Bounds::Around(f + Vec2{0, 30 * s}, 60 * s);
    auto iron = [&](int x, int y) {
        const float lit = std::clamp(1.2f - (y - f.y) / (90 * s), 0.4f, 1.2f);
        return Rgb(64, 58, 56) * lit + Rgb(10, 8, 6) * Noise(x * 0.5f, y * 0.5f, 91u);
    };
    c.PaintSdfWithin(
        near,
        [&](Vec2 p) {
            return SdBox(p, f + Vec2{0, 70 * s}, Vec2{8, 14} * s, 2 * s);
        },
        iron);
    c.PaintSdfWithin(
        near,
        [&](Vec2 p) {
            return SdSegment(p, f + Vec2{0, 64 * s}, f + Vec2{0, 48 * s}, 2.5f * s);
        },
        iron);
    c.PaintSdfWithin(
        near,
        [&](Vec2 p) {
            return SdSegment(p, f + Vec2{0, 58 * s}, f + Vec2{0, 22 * s}, 4 * s);
        },
        [&](int x, int y) {
            const float lit = std::clamp(1.3f - (y - f.y) / (60 * s), 0.5f, 1.3f);
            return Rgb(110, 70, 40) * (lit - 0.05f * std::fabs(x - f.x) / s);
        });
    const std::vector<Vec2> basket{f + Vec2{-12, 6} * s, f + Vec2{12, 6} * s, f + Vec2{6, 24} * s,
                                   f + Vec2{-6, 24} * s};
    c.PaintSdfWithin(
        near, [&](Vec2 p) { return SdPolygon(p, basket); },
        [&](int x, int y) {
            const float band = std::fmod(std::fabs(x - f.x) / s, 5.0f) < 1.5f ? 0.7f : 1.0f;
            return iron(x, y) * band * 1.2f;
        });
    PaintFlame(c, f, 13 * s, uint32_t(f.x));
}

}  // namespace

Canvas PaintDungeon(int width, int height) {
    const float s = width / 800.0f;
    Canvas c(width, height);
    c.Shade([&](int x, int y) {
        const Vec2 p{x / s + 0.5f, y / s + 0.5f};
        const float leftFoot = kCorner.y + (p.x - kCorner.x) * kColumnSlope;
        const float rightFoot = kCorner.y + (p.x - kCorner.x) * kRowSlope;
        const bool leftWall = p.x < kCorner.x;
        const float foot = leftWall ? leftFoot : rightFoot;
        Color colour;
        if (p.y < foot) {
            const float along = leftWall ? (kCorner.x - p.x) * 1.1f : (p.x - kCorner.x) * 1.1f;
            colour = WallStone(along, foot - p.y, leftWall ? 701u : 709u);
            if (!leftWall) Door(along, foot - p.y, colour);
            // The left wall faces the light a little more.
            colour = colour * (leftWall ? 1.0f : 0.85f);
            // A dark seam where the two walls meet, and soot above the torches.
            colour = colour * (1 - 0.5f * Smoothstep(4, 0, std::fabs(p.x - kCorner.x)));
            colour = DungeonLight(p, colour);
        } else {
            colour = DungeonLight(p, FloorStone(p));
            // The foot of the wall throws a soft shadow onto the floor.
            colour = colour * (0.55f + 0.45f * Smoothstep(0, 26, p.y - foot));
        }
        return colour;
    });
    for (const Torch& t : kTorches) {
        PaintTorch(c, Torch{t.flame * s, t.reach * s}, s);
    }
    // Darkness gathers at the edges of the vault.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = (x / s - 400) / 430, dy = (y / s - 330) / 360;
            const float v = Smoothstep(0.55f, 1.25f, std::sqrt(dx * dx + dy * dy));
            c.ColorAt(x, y) = c.ColorAt(x, y) * (1 - 0.7f * v);
        }
    return c;
}

// ---- River Of Life -----------------------------------------------------------------------------

namespace {

// The river runs from the top right to the bottom left, under the board, the way the water
// layer drifts. Returns the signed distance from the river's bank (negative in the water), in
// screen pixels.
float RiverDistance(Vec2 p) {
    // Position along the flow and across it.
    const Vec2 flow{-0.70f, 0.71f};
    const Vec2 across{0.71f, 0.70f};
    const Vec2 rel = p - Vec2{420, 250};
    const float t = Dot(rel, flow);
    const float centre = 60 * std::sin(t / 170) + 28 * Fbm(t / 120, 0.5f, 1201u, 3);
    const float halfWidth = 118 + 26 * Fbm(t / 90, 2.5f, 1203u, 3);
    return std::fabs(Dot(rel, across) - centre) - halfWidth;
}

}  // namespace

Canvas PaintSand(int width, int height) {
    const float s = width / 800.0f;
    Canvas c(width, height);
    c.Shade([&](int x, int y) {
        const Vec2 p{x / s, y / s};
        // Ripples across the flow, bent by the current.
        const float warp = 14 * Fbm(p.x / 90, p.y / 90, 1301u, 3);
        const float phase = (p.x * 0.71f + p.y * 0.70f + warp) / 11.0f;
        const float ripple = std::pow(0.5f + 0.5f * std::sin(phase * 6.2832f), 3.0f);
        Color sand = Mix(Rgb(196, 172, 124), Rgb(170, 146, 104), 0.5f + 0.5f * Fbm(p.x / 60, p.y / 60, 1303u, 4));
        sand = sand * (0.9f + 0.18f * ripple + 0.06f * Noise(p.x * 0.9f, p.y * 0.9f, 1305u));
        // Deeper water darkens the bed toward the middle of the channel.
        const float depth = Smoothstep(0, -110, RiverDistance(p));
        sand = Mix(sand, sand * Rgb(150, 170, 170), depth * 0.8f);
        // Pebbles.
        const Cells cells = Worley(p.x / 16, p.y / 16, 1307u);
        const float r = 0.22f + 0.18f * float(cells.id & 0xFF) / 255.0f;
        if ((cells.id >> 9) % 4 == 0 && cells.f1 < r) {
            const float k = cells.f1 / r;
            const Color pebble = Mix(Rgb(130, 124, 116), Rgb(150, 112, 88), float((cells.id >> 16) & 0xFF) / 255.0f);
            const float dome = std::sqrt(1 - k * k);
            const float lightSide = ((cells.px * 16 - p.x) + (cells.py * 16 - p.y)) / (16 * r);
            sand = Mix(sand, pebble * (0.7f + 0.3f * dome + 0.25f * lightSide), Smoothstep(1.0f, 0.85f, k));
        }
        return sand;
    });
    return c;
}

Canvas PaintWater(int width, int height) {
    // The layer is stretched 3.5 times across and 13/3 times down and drifts left and down; both
    // offsets jump back when it has moved 1000 pixels down, by then 833 across. The picture
    // repeats with exactly those periods (238.1 and 230.8 picture pixels) to hide the jump.
    const float periodX = 833.333f / 3.5f * width / 800.0f;
    const float periodY = 1000.0f / (2600.0f / 600.0f) * height / 600.0f;
    const int cells = 18;
    const float cx = periodX / cells, cy = periodY / cells;
    Canvas c(width, height);
    c.Shade([&](int x, int y) {
        const float u = x / cx, v = y / cy;
        const float warpU = 0.45f * Fbm(u / 2, v / 2, 1401u, 3, 0.5f, cells / 2, cells / 2);
        const float warpV = 0.45f * Fbm(u / 2, v / 2, 1403u, 3, 0.5f, cells / 2, cells / 2);
        const Cells cl = Worley(u + warpU, v + warpV, 1407u, cells, cells);
        // Bright threads where the ripples focus the sunlight onto the bed.
        const float lines = 1 - Smoothstep(0.03f, 0.2f, cl.f2 - cl.f1);
        const float deep = 0.5f + 0.5f * Fbm(u / 7, v / 7, 1409u, 3, 0.5f, cells / 7, cells / 7);
        Color water = Mix(Rgb(40, 140, 160), Rgb(22, 92, 130), deep);
        // Long ripples across the current (whole waves per period keep the picture repeating).
        const float ripple = std::sin(kTau * (3 * x / periodX + 3 * y / periodY) + 2 * warpU) *
                             std::sin(kTau * (2 * x / periodX - 5 * y / periodY) + 3 * warpV);
        water = water * (0.92f + 0.12f * ripple);
        return Clamp01(water + Rgb(160, 230, 235) * (0.45f * lines));
    });
    return c;
}

namespace {

// A round-crowned tree seen from above the board: a soft shadow thrown down-right, then the crown
// as clumps of leaves lit from the upper left.
void PaintTree(Canvas& c, Vec2 centre, float radius, float s, uint32_t seed) {
    const Vec2 at = centre * s;
    const float r = radius * s;
    const Bounds near = Bounds::Around(at + Vec2{r * 0.4f, r * 0.4f}, r * 1.8f);
    c.PaintSdfWithin(
        near,
        [&](Vec2 p) {
            return SdEllipse(p, at + Vec2{r * 0.45f, r * 0.55f}, {r * 1.05f, r * 0.8f});
        },
        [&](int, int) { return Rgb(20, 40, 18); }, 0.5f, 6 * s);
    Rng rng(seed);
    for (int clump = 0; clump < 16; ++clump) {
        // Outer clumps first, lower ones darker; the crown's top is painted last.
        const float a = rng.Range(0, 6.2832f), d = clump >= 12 ? rng.Range(0, 0.25f) * r : rng.Range(0.4f, 0.7f) * r;
        const Vec2 cc = at + Vec2{std::cos(a) * d, std::sin(a) * d * 0.8f} - Vec2{0, clump >= 12 ? 0.12f * r : 0};
        const float cr = (clump >= 12 ? rng.Range(0.35f, 0.45f) : rng.Range(0.3f, 0.42f)) * r;
        c.PaintSdfWithin(
            Bounds::Around(cc, cr + 2),
            [&](Vec2 p) { return SdCircle(p, cc, cr) + 2.2f * s * Noise(p.x / (3 * s), p.y / (3 * s), seed + clump); },
            [&](int x, int y) {
                const Vec2 q = (Vec2{float(x), float(y)} - cc) * (1 / cr);
                const Vec2 whole = (Vec2{float(x), float(y)} - at) * (1 / r);
                const float lit = std::clamp(0.5f - 0.45f * (q.x + q.y) - 0.3f * (whole.x + whole.y), 0.0f, 1.0f);
                const float leaves = Noise(x / (1.2f * s), y / (1.2f * s), seed + 40) +
                                     0.5f * Noise(x / (0.6f * s), y / (0.6f * s), seed + 41);
                return Mix(Rgb(26, 60, 28), Rgb(136, 180, 74), lit) * (0.8f + 0.25f * leaves);
            });
    }
}

}  // namespace

Canvas PaintRiverLand(int width, int height) {
    const float s = width / 800.0f;
    Canvas c(width, height);
    static const Color kPetals[4] = {Rgb(250, 246, 236), Rgb(246, 214, 80), Rgb(224, 110, 170), Rgb(176, 150, 240)};
    // The ground is painted once per screen pixel (the loader halves the picture anyway); only
    // the river's edge uses the full resolution, from a distance field sampled smoothly.
    Mask distance(800, 600);
    Canvas ground(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = RiverDistance(p);
            distance.At(x, y) = d;
            if (d < -4) continue;
            // Meadow: patches of lush and dry grass over fine blades.
            const float patch = Fbm(p.x / 70, p.y / 70, 1501u, 4);
            const float dry = Smoothstep(0.2f, 0.7f, Fbm(p.x / 160, p.y / 160, 1505u, 3));
            const float blades = Noise(p.x / 1.1f, p.y / 3.2f, 1503u) + 0.5f * Noise(p.x / 0.6f, p.y / 1.7f, 1504u);
            Color grass = Mix(Rgb(72, 122, 50), Rgb(40, 86, 38), Smoothstep(-0.5f, 0.6f, patch));
            grass = Mix(grass, Rgb(156, 164, 84), dry * 0.7f);
            // Tufts, each lit on its upper left and shadowed on its lower right.
            const Cells tuft = Worley(p.x / 5, p.y / 5, 1502u);
            const float side = ((tuft.px * 5 - p.x) + (tuft.py * 5 - p.y)) / 5;
            grass = grass * (0.84f + 0.18f * side * Smoothstep(0.9f, 0.2f, tuft.f1) + 0.12f * blades);
            // Wet mud at the water's edge, a little stony, then the grass.
            const float bank = Smoothstep(3, 16 + 12 * (0.5f + 0.5f * patch), d);
            const float grit = Noise(p.x / 1.5f, p.y / 1.5f, 1509u);
            const Color mud = Mix(Rgb(88, 70, 50), Rgb(136, 116, 84), Smoothstep(0, 12, d)) * (0.9f + 0.15f * grit);
            Color colour = Mix(mud, grass, bank) * (1 - 0.4f * Smoothstep(3, 0, d));
            // Flowers gathered in drifts.
            if (bank > 0.95f && Fbm(p.x / 60, p.y / 60, 1511u, 3) > 0.12f) {
                const Cells f = Worley(p.x / 6, p.y / 6, 1507u);
                if ((f.id & 1) == 0 && f.f1 < 0.3f) {
                    const Color bloom = f.f1 < 0.1f ? Rgb(250, 196, 50) : kPetals[(f.id >> 4) & 3] * (1.05f - f.f1);
                    colour = Mix(colour, bloom, Smoothstep(0.3f, 0.22f, f.f1));
                }
            }
            ground.ColorAt(x, y) = colour;
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (distance.Sample((x + 0.5f) / s, (y + 0.5f) / s) < 0) continue;  // the river: left see-through
            c.ColorAt(x, y) = ground.ColorAt(std::min(799, int(x / s)), std::min(599, int(y / s)));
            c.AlphaAt(x, y) = 1;
        }
    // Trees in the corners the board leaves open, away from the water.
    const Vec2 trees[] = {{52, 58},   {150, 30},  {38, 176},  {236, 96},  {118, 128},
                          {724, 530}, {610, 574}, {770, 420}, {664, 470}, {760, 596}};
    for (int i = 0; i < 10; ++i)
        if (RiverDistance(trees[i]) > 40) PaintTree(c, trees[i], 30 + 6 * float(i % 3), s, 1600u + i);
    // Stepping stones and lily pads in the water.
    Rng rng(1511);
    for (int i = 0; i < 160; ++i) {
        const Vec2 centre{rng.Range(0, 800), rng.Range(0, 600)};
        const float d = RiverDistance(centre);
        if (d > -12 || d < -100) continue;
        const bool lily = rng.Uniform() < 0.6f;
        const float r = lily ? rng.Range(7, 12) : rng.Range(8, 15);
        const float notch = rng.Range(0, 6.28f);
        c.PaintSdfWithin(
            Bounds::Around(centre * s, (r + 2) * s),
            [&](Vec2 q) {
                const Vec2 p = q * (1 / s);
                float dist = lily ? SdEllipse(p, centre, {r, r * 0.62f}) : SdEllipse(p, centre, {r, r * 0.7f});
                if (lily) {
                    const Vec2 rel = p - centre;
                    const float a = std::atan2(rel.y / 0.62f, rel.x);
                    if (std::fabs(std::remainder(a - notch, 6.2832f)) < 0.3f) dist = std::max(dist, 0.5f);
                }
                return dist * s;
            },
            [&](int x, int y) {
                const Vec2 p{x / s, y / s};
                const Vec2 rel = p - centre;
                const float lit = std::clamp(-(rel.x + rel.y) / (2 * r), -1.0f, 1.0f);
                if (lily) return Rgb(64, 140, 62) * (1 + 0.2f * lit) + Rgb(10, 20, 5) * Noise(p.x, p.y, 1513u);
                return Rgb(128, 124, 118) * (0.95f + 0.3f * lit);
            });
        if (lily && rng.Uniform() < 0.5f) {
            c.PaintSdfWithin(
                Bounds::Around(centre * s, 5 * s), [&](Vec2 q) { return SdCircle(q, centre * s, 3.2f * s); },
                [&](int x, int y) {
                    const float k = Length(Vec2{float(x), float(y)} - centre * s) / (3.2f * s);
                    return Mix(Rgb(255, 250, 250), Rgb(235, 120, 170), k);
                });
        }
    }
    return c;
}

}  // namespace assetgen
