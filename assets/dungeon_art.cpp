// The Dungeon's background: a torch-lit vault whose walls and flagstones follow the board's grid.
#include "assets/art.h"
#include "assets/noise.h"

namespace assetgen {

namespace {

// Board geometry in screen pixels: the board's edges run along these directions.
constexpr float kColumnSlope = -23.0f / 47.0f;  // toward higher columns: right and up
constexpr float kRowSlope = 22.0f / 45.0f;      // toward higher rows: right and down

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

}  // namespace assetgen
