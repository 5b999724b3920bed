#include "assets/splatter.h"

namespace assetgen {

namespace {

// Board lighting (PieceView::forBoard), tuned on frames of the game: at alpha 180 a mid-grey
// figure vanishes on some board, so each finish keeps to the ends of the scale and takes its
// contrast from a band of the other end along its edges.
constexpr float kIvoryDirect = 0.55f, kIvoryAmbient = 1.35f, kIvoryEdgeDark = 0.3f;
constexpr float kIvoryContour = 0.9f, kIvoryContourWidth = 4.0f;
constexpr float kEbonyDirect = 0.3f, kEbonyAmbient = 0.25f;
constexpr float kEbonyRim = 0.9f, kEbonyRimFalloff = 4.0f;
constexpr float kEbonyEdge = 0.85f, kEbonyEdgeWidth = 2.0f;
constexpr float kCrease = 0.7f, kCreaseDepth = 3;  // model units of depth between overlapping parts

}  // namespace

Color Splatter::Light(const Cell& c, Finish finish) const {
    const Vec3 n = Normalize(c.n);
    const Vec3 toViewer{0, sinE, cosE};
    const Vec3 light = Normalize({-0.62f, 0.72f, 0.52f});
    const Vec3 half = Normalize(light + toViewer);
    const float nl = Dot(n, light);
    const float nh = std::max(0.0f, Dot(n, half));
    const float nv = std::clamp(Dot(n, toViewer), 0.0f, 1.0f);
    const float fresnel = std::pow(1 - nv, 2.5f);
    // Reflection of the view ray, for a sky-above-floor environment on polished finishes.
    const Vec3 reflected = n * (2 * Dot(n, toViewer)) - toViewer;
    const float sky = Smoothstep(-0.35f, 0.7f, reflected.y);
    const float ao = c.ao * (1 - 0.75f * c.mark);
    const float hemi = 0.5f + 0.5f * n.y;

    Color albedo, colour;
    switch (finish) {
        case Finish::Ivory: {
            albedo = Rgb(242, 230, 200);
            const float diffuse = std::max(0.0f, (nl + 0.35f) / 1.35f);
            const Color ambient = Mix(Rgb(150, 125, 100), Rgb(205, 210, 225), hemi);
            if (view.forBoard) {
                // Softer light: even the shade side stays pale, so the figure is light on any ground.
                const Color lighting = Color{1, 1, 1} * (diffuse * kIvoryDirect) + ambient * kIvoryAmbient;
                // Capped below white, so the lit side keeps the ivory's warmth.
                colour = albedo *
                         Color{std::min(lighting.r, 1.08f), std::min(lighting.g, 1.08f), std::min(lighting.b, 1.08f)};
                colour = colour * ao + Color{1, 0.97f, 0.9f} * (0.30f * std::pow(nh, 28.0f));
                // The turning edges darken toward the contour.
                colour = colour * (1 - kIvoryEdgeDark * std::pow(1 - nv, 2.0f));
                break;
            }
            colour = albedo * (diffuse * 0.72f) + albedo * ambient * 0.42f;
            colour = colour * ao + Color{1, 0.97f, 0.9f} * (0.30f * std::pow(nh, 28.0f));
            // Light passing through the edges of the ivory warms the shadow side.
            colour = colour + Rgb(90, 55, 20) * (0.25f * fresnel * (1 - std::max(nl, 0.0f)));
            break;
        }
        case Finish::Ebony: {
            albedo = Rgb(52, 38, 34);
            const float diffuse = std::max(0.0f, nl);
            const Color ambient = Mix(Rgb(50, 40, 38), Rgb(95, 100, 120), hemi);
            if (view.forBoard) {
                // A deeper black, with a narrow bright rim from a back light on every edge: dark
                // against pale ground, outlined against dark.
                colour = (albedo * (diffuse * kEbonyDirect) + albedo * ambient * kEbonyAmbient) * ao;
                colour = colour + Rgb(255, 245, 230) * (0.55f * std::pow(nh, 55.0f) + 0.07f * std::pow(nh, 6.0f));
                colour = colour + Mix(Rgb(120, 125, 145), Rgb(195, 210, 240), sky) *
                                      (kEbonyRim * std::pow(1 - nv, kEbonyRimFalloff));
                break;
            }
            colour = albedo * (diffuse * 0.85f) + albedo * ambient * 0.9f;
            colour = colour * ao;
            colour = colour + Rgb(255, 245, 230) * (0.55f * std::pow(nh, 55.0f) + 0.07f * std::pow(nh, 6.0f));
            // A cool rim keeps the dark figure apart from dark ground behind it.
            colour = colour + Mix(Rgb(50, 45, 55), Rgb(160, 175, 210), sky) * (0.8f * fresnel) * ao;
            break;
        }
        case Finish::Gold:
        case Finish::Steel: {
            const bool gold = finish == Finish::Gold;
            albedo = gold ? Rgb(235, 175, 70) : Rgb(185, 195, 210);
            const Color env =
                Mix(gold ? Rgb(70, 40, 15) : Rgb(40, 45, 55), gold ? Rgb(255, 235, 170) : Rgb(235, 242, 255), sky);
            colour = albedo * (0.35f * std::max(0.0f, nl) + 0.12f) + albedo * env * 0.62f;
            colour = colour * ao + Color{1, 0.97f, 0.88f} * (0.7f * std::pow(nh, 60.0f));
            break;
        }
    }
    return Clamp01(colour);
}

Canvas Splatter::Shade(Finish finish) const {
    Canvas out(outW, outH);
    constexpr float kPerPixel = 1.0f / (kSuper * kSuper);
    for (int oy = 0; oy < outH; ++oy)
        for (int ox = 0; ox < outW; ++ox) {
            Color sum;
            int hits = 0;
            for (int sy = 0; sy < kSuper; ++sy)
                for (int sx = 0; sx < kSuper; ++sx) {
                    const int x = ox * kSuper + sx, y = oy * kSuper + sy;
                    const Cell* c = &cells[size_t(y) * w + x];
                    if (!c->hit) {
                        // A rare gap between splats: borrow a neighbour if the point is surrounded.
                        const Cell* l = x > 0 ? &cells[size_t(y) * w + x - 1] : nullptr;
                        const Cell* r = x + 1 < w ? &cells[size_t(y) * w + x + 1] : nullptr;
                        const Cell* u = y > 0 ? &cells[size_t(y - 1) * w + x] : nullptr;
                        const Cell* d = y + 1 < h ? &cells[size_t(y + 1) * w + x] : nullptr;
                        if (l && r && u && d && l->hit && r->hit && u->hit && d->hit) c = l;
                        else continue;
                    }
                    sum = sum + Light(*c, finish);
                    ++hits;
                }
            if (hits == 0) continue;
            out.ColorAt(ox, oy) = sum * (1.0f / hits);
            out.AlphaAt(ox, oy) = hits * kPerPixel;
        }
    if (view.forBoard) Outline(out, finish);
    return out;
}

void Splatter::Outline(Canvas& out, Finish finish) const {
    const bool dark = finish != Finish::Ebony;
    const Color edge = dark ? Rgb(48, 36, 26) : Rgb(200, 210, 230);
    // A band along the silhouette, in picture pixels (two to a drawn pixel): solid for `core`,
    // then fading out over as much again; dark on ivory, light on ebony. It also parts a piece
    // from another of its colour behind it.
    const float core = dark ? kIvoryContourWidth : kEbonyEdgeWidth;
    const float strength = dark ? kIvoryContour : kEbonyEdge;
    const Mask inside = out.Coverage().DistanceInside(2 * core + 1);
    // A thinner line where a nearer part of the figure overlaps a farther one (a collar over the
    // stem, the head over the base), so the figure's parts read at the game's small size.
    const Mask front = FrontDepth();
    auto overlapped = [&](int x, int y) {
        float deepest = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= outW || ny >= outH || inside.At(nx, ny) <= 0) continue;
                deepest = std::max(deepest, front.At(nx, ny) - front.At(x, y));
            }
        return Smoothstep(kCreaseDepth, 2 * kCreaseDepth, deepest);
    };
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            const float d = inside.At(x, y);
            if (d <= 0) continue;
            const float band = d < 2 * core ? 1 - Smoothstep(core, 2 * core, d) : 0;
            const float k = std::max(strength * band, kCrease * overlapped(x, y));
            if (k > 0) out.ColorAt(x, y) = Mix(out.ColorAt(x, y), edge, k);
        }
}

Mask Splatter::FrontDepth() const {
    // The nearest surface seen in each picture pixel, toward the viewer in model units.
    Mask front(outW, outH, -1e9f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Cell& c = cells[size_t(y) * w + x];
            if (c.hit) front.At(x / kSuper, y / kSuper) = std::max(front.At(x / kSuper, y / kSuper), c.depth);
        }
    return front;
}

}  // namespace assetgen
