// The title sequence: the crossed-swords emblem, the sword sweeping in under the studio's name,
// the colour of the name's points and the name itself.
#include "assets/art.h"
#include "assets/noise.h"
#include "assets/ornament.h"
#include "assets/pieces.h"

namespace assetgen {

namespace {

// A longsword along +x from its cross-guard at (0, 0): the blade reaches `length`, the grip and
// pommel lie behind the guard. Sizes are in picture pixels for a sword of length 200, scaled.
struct Sword {
    Vec2 guard;
    float angle;   // radians, the blade's direction (0 = pointing right)
    float length;  // guard to tip
};

// Paints the sword with `brightness` (dimmer copies make motion trails on the black title).
void PaintSword(Canvas& c, const Sword& sword, float brightness) {
    const float k = sword.length / 200;
    const Vec2 dir{std::cos(sword.angle), std::sin(sword.angle)};
    const Vec2 back = sword.guard - dir * (58 * k);
    auto local = [&](Vec2 p) {  // along the blade, and across it
        const Vec2 d = p - sword.guard;
        return Vec2{Dot(d, dir), d.x * -dir.y + d.y * dir.x};
    };
    const float span = sword.length + 80 * k;
    const Bounds near = Bounds::Around(sword.guard + dir * (sword.length * 0.5f - 20 * k), span * 0.5f + 30 * k);
    // Blade: tapering to the point, with a fuller down its middle.
    c.PaintSdfWithin(
        near,
        [&](Vec2 p) {
            const Vec2 q = local(p);
            if (q.x < 0) return -q.x + 1;
            const float t = q.x / sword.length;
            const float half = 7.5f * k * (1 - 0.35f * t) * std::min(1.0f, (1 - t) * 9);
            return std::max(std::fabs(q.y) - half, q.x - sword.length);
        },
        [&](int x, int y) {
            const Vec2 q = local({x + 0.5f, y + 0.5f});
            const float t = q.x / sword.length;
            const float half = std::max(7.5f * k * (1 - 0.35f * t) * std::min(1.0f, (1 - t) * 9), 0.5f);
            const float across = q.y / half;  // -1 .. 1
            Color steel = across < 0 ? Mix(Rgb(250, 252, 255), Rgb(170, 182, 200), -across)
                                     : Mix(Rgb(120, 130, 150), Rgb(70, 78, 96), across);
            const float fuller = std::exp(-across * across * 40) * Smoothstep(0.75f, 0.6f, t);
            steel = Mix(steel, Rgb(90, 100, 122), 0.6f * fuller);
            steel = steel + Rgb(255, 255, 255) * (0.25f * std::exp(-std::pow((t - 0.3f) * 6, 2.0f)));
            return Clamp01(steel * brightness);
        });
    // Grip wound with leather, a gold guard and pommel.
    c.PaintSdfWithin(
        near, [&](Vec2 p) { return SdSegment(p, sword.guard - dir * (6 * k), back, 4.5f * k); },
        [&](int x, int y) {
            const Vec2 q = local({x + 0.5f, y + 0.5f});
            const float wrap = 0.5f + 0.5f * std::sin((q.x + q.y) * 1.2f / k);
            return Rgb(90, 48, 30) * (0.7f + 0.5f * wrap) * brightness;
        });
    const Vec2 across{-dir.y, dir.x};
    c.PaintSdfWithin(
        near,
        [&](Vec2 p) { return SdSegment(p, sword.guard - across * (24 * k), sword.guard + across * (24 * k), 4 * k); },
        [&](int x, int y) {
            const Vec2 q = local({x + 0.5f, y + 0.5f});
            return Gold(0.5f + 0.45f * q.x / (4 * k)) * brightness;
        });
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 end = sword.guard + across * (26 * k * side);
        c.PaintSdfWithin(
            near, [&](Vec2 p) { return SdCircle(p, end, 5.5f * k); },
            [&](int x, int y) {
                return Gold(0.2f + 0.5f * (float(y) - end.y + 5.5f * k) / (11 * k) +
                            0.1f * (float(x) - end.x) / (5.5f * k)) *
                       brightness;
            });
    }
    const Vec2 pommel = back - dir * (5 * k);
    c.PaintSdfWithin(
        near, [&](Vec2 p) { return SdCircle(p, pommel, 8 * k); },
        [&](int x, int y) {
            const Vec2 d = Vec2{x - pommel.x, y - pommel.y} * (1 / (8 * k));
            return Gold(0.15f + 0.35f * (d.x + d.y + 1)) * brightness;
        });
}

// A four-pointed star of light.
void PaintGleam(Canvas& c, Vec2 at, float size, float brightness) {
    c.PaintSdfWithin(
        Bounds::Around(at, size * 1.2f),
        [&](Vec2 p) {
            const Vec2 d = p - at;
            const float ax = std::fabs(d.x), ay = std::fabs(d.y);
            return std::min(ax * 6 + ay, ay * 6 + ax) / 6.5f - size * 0.16f;
        },
        [&](int, int) { return Rgb(255, 250, 230) * brightness; }, 1, 2);
    c.PaintSdfWithin(
        Bounds::Around(at, size), [&](Vec2 p) { return SdCircle(p, at, size * 0.12f); },
        [&](int, int) { return Rgb(255, 255, 255) * brightness; }, 1, size * 0.25f);
}

}  // namespace

Canvas PaintCross(int width, int height) {
    const float s = width / 255.0f;
    const Vec2 centre{width * 0.5f, height * 0.5f};
    Canvas c(width, height);
    // A ring of light behind two crossed swords and a round shield bearing a knight.
    c.PaintSdf([&](Vec2 p) { return std::fabs(Length(p - centre) - 104 * s) - 3 * s; },
               [&](int x, int y) {
                   return Gold(0.3f + 0.4f * (float(y) / height)) *
                          (0.85f + 0.15f * std::sin(std::atan2(y - centre.y, x - centre.x) * 24));
               });
    for (float side : {-1.0f, 1.0f}) {
        const float angle = -1.5708f + side * 0.72f;  // blades up and outward
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        PaintSword(c, Sword{centre - dir * (70 * s), angle, 190 * s}, 1);
    }
    const float shieldR = 58 * s;
    const Mask shield = Mask::FromSdf(width, height, [&](Vec2 p) {
        return SdCircle(p, centre + Vec2{0, 6 * s}, shieldR);
    });
    const Mask inside = shield.DistanceInside(20 * s);
    c.PaintMask(shield, 0, 0, [&](int x, int y) {
        const float d = inside.At(x, y) / s;
        if (d < 6) return Gold(0.25f + 0.5f * float(y) / height);
        const Vec2 q = (Vec2{float(x), float(y)} - centre) * (1 / shieldR);
        return Mix(Rgb(140, 20, 30), Rgb(60, 8, 16), Smoothstep(-0.8f, 0.9f, q.x + q.y));
    });
    ApplyLight(c, BevelLight(shield, 5 * s, 4 * s), 1);
    PieceView view;
    view.scale = 0.7f * s;
    view.baseX = centre.x + 2 * s;
    view.baseY = centre.y + 50 * s;
    view.yaw = 0.3f;
    c.Draw(RenderPiece(4, Finish::Gold, width, height, view), 0, 0);
    return c;
}

Canvas PaintSword(int frame, int width, int height) {
    const float s = width / 511.0f;
    Canvas c(width, height);
    // At rest the sword lies level under the studio's name, its guard near the left end.
    const Sword rest{{122 * s, 63 * s}, 0, 366 * s};
    auto at = [&](float t) {  // t from 0 (still off to the left) to 1 (at rest)
        const float e = 1 - std::pow(1 - t, 3.0f);
        Sword sw = rest;
        sw.guard = rest.guard + Vec2{-560 * s * (1 - e), 22 * s * (1 - e)};
        sw.angle = -0.32f * (1 - e);
        return sw;
    };
    if (frame <= 1) {
        // Before the sweep: only a glint where the blade will come from.
        PaintGleam(c, {14 * s, 62 * s}, 22 * s, 0.8f);
        return c;
    }
    const float t = std::min(1.0f, (frame - 1) / 9.0f);
    if (frame < 10)
        for (int trail = 5; trail >= 1; --trail)
            PaintSword(c, at(std::max(0.0f, t - trail * 0.035f)), 0.12f + 0.08f * (5 - trail));
    PaintSword(c, at(t), 1);
    if (frame >= 10) {
        PaintGleam(c, rest.guard + Vec2{rest.length - 6 * s, 0}, 40 * s, 1);
        PaintGleam(c, rest.guard + Vec2{150 * s, -5 * s}, 18 * s, 0.9f);
    }
    return c;
}

Color LogoColour() { return Rgb(236, 198, 112); }

std::vector<uint8_t> PaintRawLogo(Studio& studio) {
    const int w = assets::kRawLogoWidth, h = assets::kRawLogoHeight;
    Canvas c(w, h);
    // The name in a calligraphic hand, a quill beside it and a flourish beneath.
    const int size = studio.lettering.FitSize(Face::Chancery, 104, 380, "Quillfen");
    const Mask name = studio.lettering.Text(Face::Chancery, size, "Quillfen");
    const InkBox ink = FindInk(name);
    const int nx = 36 - ink.left, ny = 58 - (ink.top + ink.bottom) / 2;
    c.PaintMask(name, nx, ny, Color{1, 1, 1});
    c.PaintSdf(
        [&](Vec2 p) {
            // A swash that thickens in its middle and thins to points at both ends.
            if (p.x < 40 || p.x > 430) return 10.0f;
            const float t = (p.x - 40) / 390;
            const float centreY = 112 - 10 * std::sin(t * 3.1416f) + 4 * t;
            return std::fabs(p.y - centreY) - 2.6f * std::sin(t * 3.1416f);
        },
        [&](int, int) {
            return Color{1, 1, 1};
        });
    // The quill: a shaft from its nib at the end of the swash, with a vane of barbs.
    const Vec2 nib{436, 108}, top{500, 8};
    const Vec2 axis = (top - nib) * (1 / Length(top - nib));
    const Vec2 side{-axis.y, axis.x};
    c.PaintSdf(
        [&](Vec2 p) {
            const Vec2 d = p - nib;
            const float along = Dot(d, axis) / Length(top - nib);
            const float off = Dot(d, side);
            if (along < 0 || along > 1) return 10.0f;
            const float shaft = std::fabs(off) - (along < 0.08f ? 0.6f + along * 12 : 1.2f);
            if (along < 0.22f) return shaft;
            // The vane, wider on one side, notched by the barbs.
            const float t = (along - 0.22f) / 0.78f;
            const float vane = (off > 0 ? 15.0f : 9.0f) * std::sin(t * 3.1416f * 0.95f + 0.1f);
            const float barbs = std::sin((along * 140 + std::fabs(off) * 0.9f)) > 0.55f ? 1.5f : 0;
            return std::min(shaft, std::fabs(off) - vane + barbs);
        },
        [&](int, int) {
            return Color{1, 1, 1};
        });
    std::vector<uint8_t> raw(size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.AlphaAt(x, y) >= 0.5f) {
                const size_t at = (size_t(y) * w + x) * 3;
                raw[at] = raw[at + 1] = raw[at + 2] = 255;
            }
    return raw;
}

}  // namespace assetgen
