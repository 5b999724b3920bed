#include "assets/horse_head.h"

#include <functional>
#include <vector>

namespace assetgen {

namespace {

std::vector<Vec2> Smoothed(std::vector<Vec2> poly, int rounds) {
    for (int r = 0; r < rounds; ++r) {  // Chaikin corner cutting
        std::vector<Vec2> next;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            next.push_back(a * 0.75f + b * 0.25f);
            next.push_back(a * 0.25f + b * 0.75f);
        }
        poly = std::move(next);
    }
    return poly;
}

float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& line) {
    float d = 1e9f;
    for (size_t i = 1; i < line.size(); ++i) d = std::min(d, SdSegment(p, line[i - 1], line[i], 0));
    return d;
}

// A bevelled slab cut to `outline` (side view, y up), `half` thick on each side of z = 0.
void Slab(Splatter& s, const std::vector<Vec2>& outline, float half, float bevel,
          const std::function<float(Vec2)>& carving) {
    // Both faces, with a rounded bevel toward the rim.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The outline's distance field on a fine grid, interpolated for the dense surface points.
    constexpr float kCell = 0.25f;
    const Vec2 origin{minX - 2, minY - 2};
    Mask field(int((maxX - minX + 4) / kCell) + 2, int((maxY - minY + 4) / kCell) + 2);
    for (int gy = 0; gy < field.Height(); ++gy)
        for (int gx = 0; gx < field.Width(); ++gx)
            field.At(gx, gy) = SdPolygon(origin + Vec2{gx * kCell, gy * kCell}, outline);
    auto sdf = [&](float x, float y) {
        return field.Sample((x - origin.x) / kCell + 0.5f, (y - origin.y) / kCell + 0.5f);
    };
    const float st = s.Step();
    for (float y = minY; y <= maxY; y += st)
        for (float x = minX; x <= maxX; x += st) {
            const Vec2 p{x, y};
            const float d = sdf(x, y);
            if (d >= 0) continue;
            const float inside = -d;
            const float k = std::clamp((bevel - inside) / bevel, 0.0f, 1.0f);
            Vec2 g{0, 0};
            if (k > 0) {
                g = {sdf(x + 0.3f, y) - sdf(x - 0.3f, y), sdf(x, y + 0.3f) - sdf(x, y - 0.3f)};
                g = g * (1 / std::max(Length(g), 1e-6f));
            }
            const float rise = std::sqrt(1 - k * k);
            const float z = half - bevel + bevel * rise;
            const float mark = carving(p);
            for (float side : {1.0f, -1.0f})
                s.Emit({x, y, z * side}, {g.x * k, g.y * k, rise * side}, 1 - 0.2f * k * k, mark);
        }
    // The rim between the bevels.
    const float wall = half - bevel;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float len = Length(b - a);
        const Vec2 t = (b - a) * (1 / std::max(len, 1e-6f));
        // Outward is whichever side of the edge lies outside the outline.
        Vec2 n{-t.y, t.x};
        if (SdPolygon(a + (b - a) * 0.5f + n * 0.5f, outline) < 0) n = n * -1;
        const int count = std::max(1, int(std::ceil(len / st)));
        for (int k = 0; k < count; ++k) {
            const Vec2 p = a + (b - a) * (float(k) / count);
            for (float z = -wall; z <= wall; z += st) s.Emit({p.x, p.y, z}, {n.x, n.y, 0}, 0.8f);
        }
    }
}

}  // namespace

void HorseHead(Splatter& s) {
    // Side view facing -x; the chest stands inside the plinth, which ends at height 30.
    const std::vector<Vec2> head = Smoothed(
        {
            {-20, 26}, {-23, 40},  {-21, 54},  {-13, 65},  {-17, 73}, {-27, 76}, {-35, 79}, {-38, 85},
            {-36, 93}, {-29, 101}, {-21, 111}, {-13, 121}, {-8, 129}, {-7, 140}, {-4, 148}, {1, 138},
            {7, 131},  {13, 123},  {18, 110},  {23, 93},   {26, 73},  {27, 50},  {25, 26},
        },
        2);
    const Vec2 eye{-12, 113};
    const Vec2 nostril{-33.5f, 88};
    const std::vector<Vec2> mouth{{-38, 82.5f}, {-28, 81.5f}};
    const std::vector<Vec2> cheek{{-7, 108}, {-9, 98}, {-15, 90}, {-21, 84}};
    auto headCarving = [&](Vec2 p) {
        float mark = 1 - Smoothstep(2.3f, 3.5f, Length(p - eye));
        mark = std::max(mark, 0.9f * (1 - Smoothstep(1.5f, 2.5f, Length(p - nostril))));
        mark = std::max(mark, 0.7f * (1 - Smoothstep(0.6f, 1.5f, DistanceToPolyline(p, mouth))));
        mark = std::max(mark, 0.45f * (1 - Smoothstep(0.5f, 1.5f, DistanceToPolyline(p, cheek))));
        return mark;
    };
    Slab(s, head, 13, 7, headCarving);
    // The mane: a narrower ridge along the back of the neck, standing out behind it, with carved
    // locks across it.
    const std::vector<Vec2> mane = Smoothed(
        {
            {-2, 140},
            {6, 136},
            {14, 127},
            {21, 112},
            {26, 94},
            {30, 72},
            {31, 50},
            {29, 32},
            {21, 34},
            {21, 52},
            {19, 74},
            {15, 94},
            {9, 112},
            {1, 126},
        },
        2);
    auto locks = [](Vec2 p) {
        const float wave = std::sin((p.y + 0.5f * p.x) * 0.55f);
        return 0.55f * Smoothstep(0.55f, 0.95f, wave);
    };
    Slab(s, mane, 7.5f, 3.5f, locks);
}

}  // namespace assetgen
