// The River Of Life's layers, from the bottom up: the sandy river bed, the water that drifts over
// it, and the meadow with the river cut out of it.
#include "assets/art.h"
#include "assets/noise.h"

namespace assetgen {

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
