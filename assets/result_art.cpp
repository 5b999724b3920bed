// The tournament's end: the victory and defeat pictures. The game writes its yellow verdict at
// (300, 200) and the rectangle up to (550, 400) is kept dark and quiet for it.
#include "assets/art.h"
#include "assets/noise.h"
#include "assets/ornament.h"
#include "assets/pieces.h"

namespace assetgen {

namespace {

// 1 inside the verdict's rectangle (with a soft margin), 0 well away from it.
float NearVerdict(Vec2 p) {
    const float d = SdBox(p, {425, 300}, {125, 100}, 20);
    return 1 - Smoothstep(-10, 40, d);
}

void Firework(Canvas& c, Vec2 centre, float radius, Color colour, uint32_t seed) {
    Rng rng(seed);
    const Bounds near = Bounds::Around(centre, radius * 1.6f);
    // The burst's glow, then each spark's trail, brightest at its head.
    c.PaintSdfWithin(
        near, [&](Vec2 p) { return Length(p - centre) - radius * 1.2f; }, [&](int, int) { return colour; }, 0.12f,
        radius * 0.8f);
    for (int i = 0; i < 70; ++i) {
        const float a = rng.Range(0, 6.2832f);
        const float r = radius * rng.Range(0.7f, 1.0f);
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 head = centre + dir * r + Vec2{0, r * r * 0.0009f};  // drooping under gravity
        const Vec2 tail = centre + dir * (r * 0.35f);
        for (int y = near.y0; y < near.y1; ++y)
            for (int x = near.x0; x < near.x1; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                const float d = SdSegment(p, tail, head, 0.6f);
                if (d > 1.5f) continue;
                const float along = std::clamp(Dot(p - tail, head - tail) / Dot(head - tail, head - tail), 0.0f, 1.0f);
                c.Blend(x, y, Mix(colour, Color{1, 1, 0.95f}, along * along),
                        std::clamp(0.5f - d, 0.0f, 1.0f) * (0.2f + 0.8f * along));
            }
        c.PaintSdfWithin(
            Bounds::Around(head, 4), [&](Vec2 p) { return SdCircle(p, head, 1.3f); },
            [&](int, int) { return Rgb(255, 255, 240); });
    }
}

}  // namespace

Canvas PaintWinner(int width, int height, Studio&) {
    Canvas c(width, height);
    const Vec2 king{170, 548};
    c.Shade([&](int x, int y) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        Color sky = Mix(Rgb(8, 12, 40), Rgb(46, 24, 74), Smoothstep(0, 600, p.y));
        // Rays of gold light behind the king, kept away from the verdict.
        const Vec2 d = p - Vec2{king.x, 330};
        const float angle = std::atan2(d.y, d.x);
        const float rays = Smoothstep(0.55f, 1.0f, std::sin(angle * 14));
        const float reach = std::exp(-Length(d) / 240) * (1 - NearVerdict(p));
        sky = sky + Rgb(255, 200, 90) * (0.45f * rays * reach + 0.35f * std::exp(-Length(d) / 130));
        return sky;
    });
    Firework(c, {110, 110}, 70, Rgb(255, 200, 80), 3001);
    Firework(c, {640, 96}, 80, Rgb(255, 90, 120), 3002);
    Firework(c, {720, 300}, 55, Rgb(110, 240, 140), 3003);
    Firework(c, {660, 510}, 60, Rgb(140, 190, 255), 3004);
    Firework(c, {390, 70}, 45, Rgb(230, 140, 255), 3005);

    // A podium of white marble with a gold rim, and the golden king upon it.
    const Vec2 top{king.x, 552};
    auto onTop = [&](Vec2 p) { return SdEllipse(p, top, {118, 28}); };
    c.PaintSdf(
        [&](Vec2 p) {
            return std::min(onTop(p), SdBox(p, {top.x, top.y + 40}, {118, 40}));
        },
        [&](int x, int y) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            Color marble =
                Mix(Rgb(200, 194, 188), Rgb(236, 232, 226), 0.5f + 0.5f * Fbm(x / 30.0f, y / 30.0f, 3010u, 4));
            // The top catches the rays; the drum is lit from the left.
            if (onTop(p) < 0) return Clamp01(marble * 1.05f);
            return Clamp01(marble * (0.95f - 0.45f * Smoothstep(-118, 118, p.x - top.x + 30)));
        });
    c.PaintSdf(
        [&](Vec2 p) {
            return std::fabs(SdEllipse(p, top, {118, 28})) - 2.5f;
        },
        [&](int, int y) { return Gold((y - top.y + 28) / 56); });
    PieceView view;
    view.scale = 2.15f;
    view.baseX = king.x;
    view.baseY = king.y;
    c.Draw(RenderPiece(0, Finish::Gold, width, height, view), 0, 0);

    // Confetti drifting down, outside the verdict.
    Rng rng(3020);
    static const Color kConfetti[5] = {Rgb(255, 210, 80), Rgb(255, 90, 110), Rgb(110, 220, 140), Rgb(120, 170, 255),
                                       Rgb(250, 250, 250)};
    for (int i = 0; i < 260; ++i) {
        const Vec2 p{rng.Range(0, 800), rng.Range(0, 600)};
        const float turn = rng.Range(0, 3.14f);
        const Color colour = kConfetti[rng.Below(5)];
        if (NearVerdict(p) > 0.01f) continue;
        c.PaintSdfWithin(
            Bounds::Around(p, 6),
            [&](Vec2 q) {
                return SdBox(Rotate(q - p, turn), {0, 0}, {3.2f, 1.4f});
            },
            [&](int x, int) { return colour * (0.8f + 0.3f * std::sin(float(x) + turn * 5)); });
    }
    return c;
}

Canvas PaintLoser(int width, int height, Studio&) {
    Canvas c(width, height);
    constexpr float kHorizon = 420;
    c.Shade([&](int x, int y) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        if (p.y < kHorizon) {
            // Low storm clouds, calmer where the verdict is written.
            const Vec2 v = (p - Vec2{425, 290}) * (1 / 1.0f);
            const float calm = 0.8f * std::exp(-(v.x * v.x) / (230.0f * 230.0f) - (v.y * v.y) / (150.0f * 150.0f));
            const float cloud = Fbm(p.x / 160, p.y / 70, 3101u, 6);
            const float billow = Ridged(p.x / 90, p.y / 50, 3103u, 4);
            Color sky = Mix(Rgb(20, 22, 30), Rgb(58, 62, 74), Smoothstep(-0.4f, 0.6f, cloud) * (1 - 0.7f * calm));
            sky = sky + Rgb(40, 44, 56) * (0.35f * billow * (1 - calm));
            // The lightning's light on the cloud bellies.
            sky = sky + Rgb(120, 130, 170) * (0.35f * std::exp(-Length(p - Vec2{690, 140}) / 150) * (1 - calm));
            return Mix(sky, Rgb(24, 24, 32), Smoothstep(kHorizon - 80, kHorizon, p.y) * 0.5f);
        }
        // A cracked board running away to the horizon, wet and dark.
        const float depth = 6000 / (p.y - kHorizon + 4);
        const float across = (p.x - 400) * depth / 500;
        const bool dark = ((int(std::floor(across / 50)) + int(std::floor(depth / 50))) & 1) != 0;
        Color floor = dark ? Rgb(22, 22, 26) : Rgb(66, 62, 60);
        floor = floor * (0.85f + 0.2f * Fbm(across / 20, depth / 20, 3105u, 3));
        const float crack = Ridged(p.x / 120, (p.y - kHorizon) / 40, 3107u, 4);
        floor = floor * (1 - 0.6f * Smoothstep(0.93f, 0.99f, crack));
        floor = floor + Rgb(90, 100, 130) * (0.2f * std::exp(-std::fabs(p.x - 690) / 40));
        return Mix(floor, Rgb(30, 30, 38), std::exp(-(p.y - kHorizon) / 30) * 0.8f);
    });
    // Lightning far off on the right.
    Rng rng(3110);
    std::vector<Vec2> bolt{{700, 0}};
    while (bolt.back().y < 330) bolt.push_back(bolt.back() + Vec2{rng.Range(-22, 18), rng.Range(18, 34)});
    for (size_t i = 1; i < bolt.size(); ++i) {
        const Vec2 a = bolt[i - 1], b = bolt[i];
        c.PaintSdfWithin(
            Bounds::Around((a + b) * 0.5f, 60), [&](Vec2 p) { return SdSegment(p, a, b, 1); },
            [&](int, int) { return Rgb(170, 180, 255); }, 0.25f, 14);
        c.PaintSdfWithin(
            Bounds::Around((a + b) * 0.5f, 40), [&](Vec2 p) { return SdSegment(p, a, b, 1.2f); },
            [&](int, int) { return Rgb(245, 245, 255); });
    }
    // The fallen king, lying across the board.
    PieceView view;
    view.scale = 1.9f;
    view.baseX = 120;
    view.baseY = 500;
    view.tilt = -1.42f;
    view.yaw = 0.4f;
    const Canvas king = RenderPiece(0, Finish::Ivory, width, height, view);
    Canvas shadow(width, height);
    shadow.PaintMask(king.Coverage().Shifted(14, 22).Blurred(6), 0, 0, Rgb(6, 6, 10));
    c.Draw(shadow, 0, 0, 0.6f);
    // A cold grade over the ivory: it has lost its warmth.
    Canvas cold = king;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            cold.ColorAt(x, y) =
                Mix(cold.ColorAt(x, y),
                    Color{Luma(cold.ColorAt(x, y)), Luma(cold.ColorAt(x, y)), Luma(cold.ColorAt(x, y)) * 1.08f}, 0.6f) *
                0.8f;
    c.Draw(cold, 0, 0);
    // Rain, thinning out over the verdict.
    for (int i = 0; i < 700; ++i) {
        const Vec2 p{rng.Range(-40, 820), rng.Range(0, 600)};
        const float fade = 1 - NearVerdict(p);
        if (fade <= 0.05f) continue;
        const Vec2 q = p + Vec2{-5, 18};
        c.PaintSdfWithin(
            Bounds::Around((p + q) * 0.5f, 12), [&](Vec2 r) { return SdSegment(r, p, q, 0.35f); },
            [&](int, int) { return Rgb(170, 180, 200); }, 0.35f * fade);
    }
    return c;
}

}  // namespace assetgen
