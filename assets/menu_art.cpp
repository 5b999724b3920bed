// The main menu: its background, the game's emblem, the six banners and the panels' stone.
#include "assets/art.h"
#include "assets/noise.h"
#include "assets/ornament.h"
#include "assets/pieces.h"

namespace assetgen {

Canvas PaintMainBackground(int width, int height) {
    const float s = width / 800.0f;
    constexpr float kHorizon = 292;
    const Vec2 moon{118, 92};
    Canvas c(width, height);
    Rng stars(2001);
    c.Shade([&](int x, int y) {
        const Vec2 p{x / s, y / s};
        if (p.y < kHorizon) {
            // Night sky from deep blue to a violet glow low on the horizon.
            const float t = p.y / kHorizon;
            Color sky = Mix(Rgb(8, 12, 34), Rgb(40, 34, 88), Smoothstep(0.2f, 1, t));
            sky = Mix(sky, Rgb(120, 70, 110), Smoothstep(0.8f, 1, t) * 0.6f);
            const float halo = std::exp(-Length(p - moon) / 90);
            sky = sky + Rgb(120, 140, 190) * (0.45f * halo);
            // A glow behind the emblem at the top of the menu.
            const float emblem = std::exp(-Length(p - Vec2{388, 150}) / 170);
            sky = sky + Rgb(80, 70, 140) * (0.5f * emblem);
            const float haze = Fbm(p.x / 220, p.y / 60, 2003u, 4);
            sky = sky + Rgb(40, 40, 80) * (0.25f * Smoothstep(0, 0.8f, haze));
            return sky;
        }
        // A polished board of black and blue stone running to the horizon.
        const float depth = 9000 / (p.y - kHorizon + 6);  // distance along the floor
        const float across = (p.x - 400) * depth / 560;
        float check = 0;
        for (int sy = 0; sy < 3; ++sy)
            for (int sx = 0; sx < 3; ++sx) {
                const float d = 9000 / (p.y + (sy + 0.5f) / 3 / s - kHorizon + 6);
                const float a = (p.x + (sx + 0.5f) / 3 / s - 400) * d / 560;
                check += ((int(std::floor(a / 40)) + int(std::floor(d / 40))) & 1) ? 1.0f : 0.0f;
            }
        check /= 9;
        Color floor = Mix(Rgb(10, 12, 24), Rgb(34, 46, 92), check);
        floor = floor * (0.85f + 0.15f * Fbm(across / 30, depth / 30, 2005u, 3));
        // The emblem's glow and the moon reflected in the polish.
        const float streak = std::exp(-std::fabs(p.x - 388) / 70) * std::exp(-(p.y - kHorizon) / 160);
        floor = floor + Rgb(90, 80, 160) * (0.45f * streak);
        const float moonStreak = std::exp(-std::fabs(p.x - moon.x) / 30) * std::exp(-(p.y - kHorizon) / 120);
        floor = floor + Rgb(110, 130, 180) * (0.3f * moonStreak);
        const float fog = std::exp(-(p.y - kHorizon) / 40);
        return Mix(floor, Rgb(70, 50, 100), fog * 0.8f);
    });
    // Stars, a few of them bright enough to sparkle.
    for (int i = 0; i < 420; ++i) {
        const Vec2 p{stars.Range(0, 800), stars.Range(0, kHorizon - 20)};
        const float b = std::pow(stars.Uniform(), 3.0f);
        if (Length(p - moon) < 40) continue;
        const Vec2 at = p * s;
        const float r = (0.6f + 1.2f * b) * s;
        c.PaintSdfWithin(
            Bounds::Around(at, r * 4 + 2), [&](Vec2 q) { return SdCircle(q, at, r); },
            [&](int, int) { return Rgb(220, 228, 255); }, 0.35f + 0.65f * b, 1.5f * s);
        if (b > 0.8f)
            for (float len : {7.0f, 7.0f})
                c.PaintSdfWithin(
                    Bounds::Around(at, len * 2 * s),
                    [&](Vec2 q) {
                        return std::min(SdSegment(q, at - Vec2{len * s, 0}, at + Vec2{len * s, 0}, 0.3f * s),
                                        SdSegment(q, at - Vec2{0, len * s}, at + Vec2{0, len * s}, 0.3f * s));
                    },
                    [&](int, int) { return Rgb(230, 236, 255); }, 0.6f, 1.5f * s);
    }
    // The moon, lit from the left, with faint seas.
    c.PaintSdfWithin(
        Bounds::Around(moon * s, 40 * s), [&](Vec2 q) { return SdCircle(q, moon * s, 26 * s); },
        [&](int x, int y) {
            const Vec2 d = (Vec2{x / s, y / s} - moon) * (1 / 26.0f);
            const float lit = std::clamp(0.75f - 0.5f * d.x - 0.2f * d.y, 0.3f, 1.0f);
            const float seas = Fbm(x / (9 * s), y / (9 * s), 2007u, 3);
            return Rgb(236, 232, 214) * lit * (0.9f + 0.1f * seas);
        });
    // Castle ridge on the horizon, dark against the glow.
    for (int x = 0; x < width; ++x) {
        const float sx = x / s;
        float top = kHorizon - 22 -
                    30 * Ridged(sx / 140, 0.3f, 2009u, 4) * (0.4f + 0.6f * Smoothstep(180, 0, std::fabs(sx - 120)));
        // Towers with pointed roofs on the right.
        for (float tower : {640.0f, 676.0f, 705.0f, 742.0f}) {
            const float half = tower == 676 ? 9 : 7;
            const float towerTop = kHorizon - (tower == 676 ? 120 : 86);
            if (std::fabs(sx - tower) < half) top = std::min(top, towerTop);
            const float roof = towerTop - (half + 3 - std::fabs(sx - tower)) * 2.2f;
            if (std::fabs(sx - tower) < half + 3) top = std::min(top, roof);
        }
        if (sx > 630 && sx < 752) top = std::min(top, kHorizon - 60);
        for (int y = std::max(0, int(top * s)); y < int(kHorizon * s) + 2; ++y) {
            const float cover = std::clamp(y + 1 - top * s, 0.0f, 1.0f);
            const float rim = Smoothstep(3 * s, 0, y - top * s);
            c.Blend(x, y, Mix(Rgb(16, 14, 34), Rgb(110, 90, 150), rim * 0.6f), cover);
        }
    }
    // A lit window or two in the castle.
    for (Vec2 w : {Vec2{676, kHorizon - 100}, Vec2{642, kHorizon - 70}, Vec2{710, kHorizon - 45}})
        c.PaintSdfWithin(
            Bounds::Around(w * s, 6 * s),
            [&](Vec2 q) {
                return SdBox(q, w * s, Vec2{1.5f, 3} * s, 1.2f * s);
            },
            [&](int, int) { return Rgb(255, 200, 110); });
    return c;
}

Canvas PaintLogo(int width, int height, Studio& studio) {
    const float s = width / 255.0f;
    const Vec2 centre{width * 0.5f, height * 0.5f};
    const float outer = 124 * s, band = 100 * s, inner = 96 * s;
    Canvas c(width, height);
    // Gold outer ring, a blue enamel band for the lettering and a deep blue field inside.
    const Mask disc = Mask::FromSdf(width, height, [&](Vec2 p) { return SdCircle(p, centre, outer); });
    c.PaintMask(disc, 0, 0, [&](int x, int y) {
        const float r = Length(Vec2{x + 0.5f, y + 0.5f} - centre);
        if (r > band + 2 * s) {
            const float t = (r - band) / (outer - band);
            return Gold(0.2f + 0.6f * std::fabs(t - 0.5f) * 2) * 0.95f;
        }
        if (r > inner) return Rgb(150, 108, 40);
        const Vec2 d = (Vec2{x + 0.5f, y + 0.5f} - centre) * (1 / inner);
        const float glow = std::exp(-Length(d - Vec2{-0.2f, -0.3f}) * 1.6f);
        // A faint diamond board in the field.
        const Vec2 iso{d.x + d.y * 2.0f, -d.x + d.y * 2.0f};
        const bool dark = ((int(std::floor(iso.x * 3 + 10)) + int(std::floor(iso.y * 3 + 10))) & 1) != 0;
        Color field = Mix(Rgb(10, 20, 60), Rgb(40, 72, 150), glow);
        if (dark) field = field * 0.8f;
        return field;
    });
    // The lettering band between the rings.
    const Mask ring = Mask::FromSdf(width, height, [&](Vec2 p) {
        const float r = Length(p - centre);
        return std::max(r - band, inner + 2 * s - r);
    });
    c.PaintMask(ring, 0, 0, [&](int x, int y) { return BlueMarble(float(x), float(y), 30 * s, 2101u) * 0.55f; });
    ApplyLight(c, BevelLight(disc, 6 * s, 4 * s), 1);

    LetterStyle letters;
    letters.outline = 1.5f * s;
    letters.shadow = 1.5f * s;
    const float textRadius = (band + inner) * 0.5f + 2 * s;
    const int size = int(25 * s);
    PaintTextOnArc(c, studio.lettering, Face::Roman, size, "CORVANE", centre, textRadius - 8 * s, true, 5 * s, letters);
    PaintTextOnArc(c, studio.lettering, Face::Roman, int(18 * s), "CHESS", centre, textRadius - 10 * s, false, 8 * s,
                   letters);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 dot = centre + Vec2{side * textRadius - side * 10 * s, 0};
        c.PaintSdfWithin(
            Bounds::Around(dot, 8 * s),
            [&](Vec2 p) {
                const Vec2 q = p - dot;
                return (std::fabs(q.x) + std::fabs(q.y)) * 0.7071f - 4 * s;
            },
            [&](int, int y) { return Gold((y - dot.y + 4 * s) / (8 * s)); });
    }

    // A gold knight standing in the field.
    PieceView view;
    view.scale = 0.88f * s;
    view.baseX = centre.x + 4 * s;
    view.baseY = centre.y + 64 * s;
    view.yaw = 0.3f;
    const Canvas knight = RenderPiece(4, Finish::Gold, width, height, view);
    const Mask knightShape = knight.Coverage();
    c.PaintMask(knightShape.Dilated(int(2 * s)).Shifted(int(3 * s), int(3 * s)).Blurred(3 * s), 0, 0, Rgb(4, 8, 24),
                0.7f);
    c.Draw(knight, 0, 0);
    return c;
}

Canvas PaintBanner(const char* label, bool green, int width, int height, Studio& studio) {
    const float s = width / 255.0f;
    // The banner fills the left 190 pixels: the menu's hit area is 180 wide and the next
    // banner starts 220 pixels on, so the picture's right part stays see-through.
    const float left = 8 * s, right = 182 * s, top = 12 * s, tailTop = 104 * s, tailFoot = 123 * s;
    const std::vector<Vec2> cloth{
        {left, top}, {right, top}, {right, tailFoot}, {(left + right) * 0.5f, tailTop}, {left, tailFoot}};
    const Mask shape = Mask::FromSdf(width, height, [&](Vec2 p) { return SdPolygon(p, cloth); });
    const Mask inside = shape.DistanceInside(40 * s);
    const Color deep = green ? Rgb(16, 92, 44) : Rgb(22, 42, 120);
    const Color light = green ? Rgb(70, 190, 96) : Rgb(70, 110, 210);
    Canvas c(width, height);
    c.PaintMask(shape, 0, 0, [&](int x, int y) {
        // Soft folds hanging from the rod, a woven grain, and gold braid along the edge.
        const float fold = 0.5f + 0.5f * std::sin((x / s) * 0.075f + 0.8f * std::sin((x / s) * 0.031f));
        const float weave = 0.04f * (((x + y) & 3) < 2 ? 1.0f : -1.0f) + 0.05f * Noise(x / (2 * s), y / (2 * s), 2201u);
        Color fabric = Mix(deep, light, 0.25f + 0.45f * fold) * (1.04f - 0.25f * (y / s - 12) / 110 + weave);
        const float d = inside.At(x, y) / s;
        if (d > 3.5f && d < 6.5f)
            fabric = Gold(0.5f + 0.4f * std::sin(x * 0.9f / s + y * 0.9f / s)) * (0.8f + 0.3f * fold);
        else if (d > 8 && d < 9.2f) fabric = Mix(fabric, Gold(0.3f), 0.7f);
        return fabric;
    });
    ApplyLight(c, BevelLight(shape, 3 * s, 2 * s), 0.6f);
    // The gold rod and its knobs.
    const float rodY = top - 1 * s;
    c.PaintSdf(
        [&](Vec2 p) {
            return SdBox(p, {(left + right) * 0.5f, rodY}, {(right - left) * 0.5f + 4 * s, 3.5f * s}, 3 * s);
        },
        [&](int, int y) { return Gold((y - rodY + 3.5f * s) / (7 * s)); });
    for (float x : {left - 4 * s, right + 4 * s})
        c.PaintSdfWithin(
            Bounds::Around({x, rodY}, 9 * s),
            [&](Vec2 p) {
                return SdCircle(p, {x, rodY}, 6 * s);
            },
            [&](int px, int py) {
                const Vec2 d = Vec2{px - x, py - rodY} * (1 / (6 * s));
                return Gold(0.15f + 0.35f * (d.y + 1) + 0.15f * d.x);
            });

    LetterStyle style;
    style.outline = 1.5f * s;
    style.shadow = 2.5f * s;
    if (green) style.glow = 5 * s;
    const std::string text = label;
    // One size for all six, set by the longest label, so the menu reads evenly.
    const int size = studio.lettering.FitSize(Face::Roman, int(31 * s), int(142 * s), "Tournament");
    PaintCentredText(c, studio.lettering, Face::Roman, size, text, (left + right) * 0.5f, 58 * s, style);
    return c;
}

Canvas PaintStonePanel(int width, int height) {
    const float s = width / 511.0f;
    const Mask shape = Mask::FromSdf(width, height, [&](Vec2 p) {
        return SdBox(p, {width * 0.5f, height * 0.5f}, {width * 0.5f - 1, height * 0.5f - 1}, 12 * s);
    });
    const Mask inside = shape.DistanceInside(30 * s);
    Canvas c(width, height);
    c.PaintMask(shape, 0, 0, [&](int x, int y) {
        Color stone = Slate(float(x), float(y), 60 * s, 2301u);
        const float d = inside.At(x, y) / s;
        // A raised frame, a carved groove inside it, and a slightly sunken field.
        if (d < 11) stone = stone * 1.12f;
        else stone = stone * 0.82f;
        return stone;
    });
    // The frame's outer bevel and the step down into the field.
    Mask frame = inside;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = inside.At(x, y) / s;
            frame.At(x, y) = Smoothstep(0, 4, d) - 0.6f * Smoothstep(10, 13, d) + 0.15f * Smoothstep(13, 16, d);
        }
    ApplyLight(c, ReliefLight(frame, 5 * s, -0.6f, -0.75f, 0.8f), 1);
    // A thin gold inlay line around the field, and gold studs at the corners.
    c.PaintMask(
        Mask::FromSdf(width, height,
                      [&](Vec2 p) {
                          return std::fabs(SdBox(p, {width * 0.5f, height * 0.5f},
                                                 {width * 0.5f - 19 * s, height * 0.5f - 19 * s}, 6 * s)) -
                                 0.9f * s;
                      }),
        0, 0, [&](int, int y) { return Gold(0.3f + 0.2f * std::sin(y * 0.05f)); }, 0.8f);
    for (float cx : {7.5f * s, width - 7.5f * s})
        for (float cy : {7.5f * s, height - 7.5f * s}) {
            const Vec2 at{cx, cy};
            c.PaintSdfWithin(
                Bounds::Around(at, 6 * s), [&](Vec2 p) { return SdCircle(p, at, 3.6f * s); },
                [&](int x, int y) {
                    const Vec2 d = Vec2{x - cx, y - cy} * (1 / (3.6f * s));
                    return Gold(0.1f + 0.35f * (d.x + d.y + 1));
                });
        }
    return c;
}

}  // namespace assetgen
