#include "assets/pieces.h"

#include <functional>
#include <vector>

namespace assetgen {

namespace {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Normalize(Vec3 a) {
    const float l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1 / l) : Vec3{0, 1, 0};
}

constexpr float kTau = 6.2831853f;

// Board lighting (PieceView::forBoard), tuned on frames of the game: at alpha 180 a mid-grey
// figure vanishes on some board, so each finish keeps to the ends of the scale and takes its
// contrast from a band of the other end along its edges.
constexpr float kIvoryDirect = 0.55f, kIvoryAmbient = 1.35f, kIvoryEdgeDark = 0.3f;
constexpr float kIvoryContour = 0.9f, kIvoryContourWidth = 4.0f;
constexpr float kEbonyDirect = 0.3f, kEbonyAmbient = 0.25f;
constexpr float kEbonyRim = 0.9f, kEbonyRimFalloff = 4.0f;
constexpr float kEbonyEdge = 0.85f, kEbonyEdgeWidth = 2.0f;
constexpr float kCrease = 0.7f, kCreaseDepth = 3;  // model units of depth between overlapping parts

// Supersampled depth buffer of surface points, filled by splatting densely sampled surfaces.
class Splatter {
public:
    Splatter(int width, int height, const PieceView& pieceView)
        : w(width * kSuper), h(height * kSuper), outW(width), outH(height), view(pieceView), cells(size_t(w) * h) {
        sinE = std::sin(view.elevation);
        cosE = std::cos(view.elevation);
        // Points closer than half a subpixel leave no holes.
        step = 0.45f / (view.scale * kSuper);
        const float ct = std::cos(view.tilt), st = std::sin(view.tilt);
        const float cy = std::cos(view.yaw), sy = std::sin(view.yaw);
        // Turn about the upright axis first, then lay over about the view axis.
        rot[0] = {ct * cy, -st, ct * sy};
        rot[1] = {st * cy, ct, st * sy};
        rot[2] = {-sy, 0, cy};
    }

    float Step() const { return step; }

    // `mark` darkens carved grooves; `ao` is the ambient light left in hollows (1 = open).
    void Emit(Vec3 p, Vec3 n, float ao = 1, float mark = 0) {
        const Vec3 wp{Dot(rot[0], p), Dot(rot[1], p), Dot(rot[2], p)};
        const Vec3 wn{Dot(rot[0], n), Dot(rot[1], n), Dot(rot[2], n)};
        const float facing = wn.y * sinE + wn.z * cosE;
        if (facing < -0.3f) return;
        const float depth = wp.y * sinE + wp.z * cosE;
        const float up = wp.y * cosE - wp.z * sinE;
        const int ix = int(std::floor((view.baseX + wp.x * view.scale) * kSuper));
        const int iy = int(std::floor((view.baseY - up * view.scale) * kSuper));
        if (ix < 0 || iy < 0 || ix >= w || iy >= h) return;
        Cell& c = cells[size_t(iy) * w + ix];
        if (c.hit && c.depth >= depth) return;
        c = Cell{true, depth, wn, ao, mark};
    }

    Canvas Shade(Finish finish) const;

private:
    struct Cell {
        bool hit = false;
        float depth = 0;
        Vec3 n;
        float ao = 1, mark = 0;
    };
    static constexpr int kSuper = 2;
    int w, h, outW, outH;
    PieceView view;
    std::vector<Cell> cells;
    float sinE, cosE, step;
    Vec3 rot[3];

    Color Light(const Cell& c, Finish finish) const;
    void Outline(Canvas& out, Finish finish) const;
    Mask FrontDepth() const;
};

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

// ---- Turned profiles -----------------------------------------------------------------------

// A profile in (radius, height), from the centre of the base out and up to the top.
class Profile {
public:
    Profile& Line(float r, float y) {
        points.push_back({r, y});
        return *this;
    }
    Profile& Curve(float cr, float cy, float r, float y) {  // quadratic, through a control point
        const Vec2 a = points.back(), c{cr, cy}, b{r, y};
        for (int i = 1; i <= 12; ++i) {
            const float t = i / 12.0f;
            points.push_back(a * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + b * (t * t));
        }
        return *this;
    }
    std::vector<Vec2> points{{0, 0}};
};

// Says how a surface point is finished: below 0 it is cut away, otherwise how dark it is carved.
using Carving = std::function<float(Vec3)>;

void Revolve(Splatter& s, const Profile& profile, const Carving& carving = nullptr) {
    // Resample by arc length, keeping each sample's outward normal in the (radius, height) plane.
    struct Sample {
        float r, y, nr, ny;
        float arc;
    };
    std::vector<Sample> samples;
    const auto& p = profile.points;
    float arc = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        const Vec2 a = p[i - 1], b = p[i];
        const float len = Length(b - a);
        if (len < 1e-5f) continue;
        const Vec2 t = (b - a) * (1 / len);
        const int n = std::max(1, int(std::ceil(len / s.Step())));
        for (int k = 0; k < n; ++k) {
            const float f = float(k) / n;
            samples.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, t.y, -t.x, arc + len * f});
        }
        arc += len;
    }
    // Hollows (a neck under a collar, the cove above the base) get less ambient light: compare the
    // radius with the mean radius of the profile around it.
    std::vector<float> ao(samples.size(), 1);
    constexpr float kReach = 9;
    size_t lo = 0, hi = 0;
    double sum = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        while (hi < samples.size() && samples[hi].arc <= samples[i].arc + kReach) sum += samples[hi++].r;
        while (samples[lo].arc < samples[i].arc - kReach) sum -= samples[lo++].r;
        const float mean = float(sum / double(hi - lo));
        ao[i] = 1 - 0.55f * std::clamp((mean - samples[i].r) / 7.0f, 0.0f, 1.0f);
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& sm = samples[i];
        const int around = std::max(8, int(std::ceil(kTau * sm.r / s.Step())));
        for (int k = 0; k < around; ++k) {
            const float a = kTau * k / around;
            const float c = std::cos(a), sn = std::sin(a);
            const Vec3 pos{sm.r * c, sm.y, sm.r * sn};
            const float mark = carving ? carving(pos) : 0;
            if (mark < 0) continue;
            s.Emit(pos, {sm.nr * c, sm.ny, sm.nr * sn}, ao[i], mark);
        }
    }
}

void Sphere(Splatter& s, Vec3 centre, float radius) {
    const int rings = std::max(6, int(std::ceil(kTau * 0.5f * radius / s.Step())));
    for (int i = 0; i <= rings; ++i) {
        const float lat = -1.5707963f + 3.1415927f * i / rings;
        const float ring = radius * std::cos(lat);
        const int around = std::max(6, int(std::ceil(kTau * ring / s.Step())));
        for (int k = 0; k < around; ++k) {
            const float a = kTau * k / around;
            const Vec3 n{std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a)};
            s.Emit(centre + n * radius, n);
        }
    }
}

// A flat patch from `origin` along two edges, with one normal.
void Patch(Splatter& s, Vec3 origin, Vec3 edgeU, Vec3 edgeV, Vec3 normal, float ao = 1) {
    const int nu = std::max(1, int(std::ceil(std::sqrt(Dot(edgeU, edgeU)) / s.Step())));
    const int nv = std::max(1, int(std::ceil(std::sqrt(Dot(edgeV, edgeV)) / s.Step())));
    for (int i = 0; i <= nu; ++i)
        for (int j = 0; j <= nv; ++j) s.Emit(origin + edgeU * (float(i) / nu) + edgeV * (float(j) / nv), normal, ao);
}

void Box(Splatter& s, Vec3 c, Vec3 half) {
    const Vec3 X{2 * half.x, 0, 0}, Y{0, 2 * half.y, 0}, Z{0, 0, 2 * half.z};
    const Vec3 lo = c - half;
    Patch(s, lo, X, Y, {0, 0, -1});
    Patch(s, lo + Z, X, Y, {0, 0, 1});
    Patch(s, lo, Z, Y, {-1, 0, 0});
    Patch(s, lo + X, Z, Y, {1, 0, 0});
    Patch(s, lo, X, Z, {0, -1, 0});
    Patch(s, lo + Y, X, Z, {0, 1, 0});
}

// ---- The knight's head: a carved, bevelled slab ---------------------------------------------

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

// ---- The six pieces ------------------------------------------------------------------------

void King(Splatter& s) {
    Profile p;
    p.Line(38, 0)
        .Line(38, 5)
        .Curve(39, 11, 33, 12)
        .Line(30, 13)
        .Curve(33, 17, 28, 21)
        .Curve(22, 22, 21, 27)
        .Curve(15, 56, 13, 86)
        .Line(21, 88)
        .Curve(23, 90, 21, 92)
        .Line(15, 94)
        .Line(19, 96)
        .Curve(20, 98, 18, 99)
        .Line(14, 100)
        .Curve(15, 114, 25, 126)
        .Line(25, 130)
        .Curve(24, 132, 20, 132)
        .Curve(18, 142, 8, 145)
        .Curve(4, 146, 0, 146);
    Revolve(s, p);
    Box(s, {0, 153.5f, 0}, {3.6f, 12.5f, 3.6f});  // sunk into the dome, so it never floats
    Box(s, {0, 157.5f, 0}, {10.5f, 3.3f, 3.6f});
}

void Queen(Splatter& s) {
    Profile p;
    p.Line(36, 0)
        .Line(36, 5)
        .Curve(37, 10, 31, 11)
        .Line(28, 12)
        .Curve(31, 16, 26, 20)
        .Curve(20, 21, 19, 26)
        .Curve(13, 54, 12, 82)
        .Line(19, 84)
        .Curve(21, 86, 19, 88)
        .Line(13, 90)
        .Line(17, 92)
        .Curve(18, 94, 16, 95)
        .Line(12, 96)
        .Curve(13, 112, 24, 127)
        .Line(24, 130)
        .Line(18, 131)
        .Curve(11, 133, 11, 137)
        .Curve(10, 144, 0, 145);
    Revolve(s, p);
    for (int i = 0; i < 9; ++i) {
        const float a = kTau * (i + 0.25f) / 9;
        Sphere(s, {22.5f * std::cos(a), 133, 22.5f * std::sin(a)}, 4.3f);
    }
    Sphere(s, {0, 150, 0}, 6.2f);
}

void Rook(Splatter& s) {
    constexpr int kNotches = 5;
    constexpr float kNotchHalf = 0.26f, kNotchFloor = 104, kTop = 114, kOuter = 28, kInner = 19;
    auto notchAngle = [](int k) { return kTau * (k + 0.25f) / kNotches; };
    auto inNotch = [&](Vec3 p) {
        if (p.y <= kNotchFloor + 0.01f) return 0.0f;
        const float a = std::atan2(p.z, p.x);
        for (int k = 0; k < kNotches; ++k)
            if (std::fabs(std::remainder(a - notchAngle(k), kTau)) < kNotchHalf) return -1.0f;
        return 0.0f;
    };
    Profile p;
    p.Line(38, 0)
        .Line(38, 5)
        .Curve(39, 11, 33, 12)
        .Line(30, 13)
        .Curve(33, 17, 28, 21)
        .Curve(24, 23, 24, 28)
        .Curve(21, 60, 21, 78)
        .Line(26, 80)
        .Curve(kOuter, 82, kOuter, 86)
        .Line(kOuter, kTop)
        .Line(kInner, kTop)
        .Line(kInner, 100)
        .Line(0, 100);
    Revolve(s, p, inNotch);
    // The walls and floors of the gaps between the merlons.
    for (int k = 0; k < kNotches; ++k)
        for (float side : {-1.0f, 1.0f}) {
            const float a = notchAngle(k) + side * kNotchHalf;
            const Vec3 radial{std::cos(a), 0, std::sin(a)};
            const Vec3 facing = Vec3{-std::sin(a), 0, std::cos(a)} * -side;
            Patch(s, radial * kInner + Vec3{0, kNotchFloor, 0}, radial * (kOuter - kInner), {0, kTop - kNotchFloor, 0},
                  facing);
        }
    for (int k = 0; k < kNotches; ++k)
        for (float r = kInner; r <= kOuter; r += s.Step()) {
            const int steps = std::max(2, int(std::ceil(2 * kNotchHalf * r / s.Step())));
            for (int i = 0; i <= steps; ++i) {
                const float a = notchAngle(k) - kNotchHalf + 2 * kNotchHalf * i / steps;
                s.Emit({r * std::cos(a), kNotchFloor, r * std::sin(a)}, {0, 1, 0}, 0.8f);
            }
        }
}

void Bishop(Splatter& s) {
    const Vec3 slitCentre{0, 113, 0};
    const Vec3 slitNormal = Normalize({0.72f, 0.69f, 0});
    // The slit is a dark groove across the mitre, soft at its lips.
    auto slit = [&](Vec3 p) {
        if (p.y < 97 || p.y > 128) return 0.0f;
        return 1 - Smoothstep(1.1f, 2.3f, std::fabs(Dot(p - slitCentre, slitNormal)));
    };
    Profile p;
    p.Line(34, 0)
        .Line(34, 5)
        .Curve(35, 10, 29, 11)
        .Line(26, 12)
        .Curve(29, 16, 24, 19)
        .Curve(18, 20, 17, 25)
        .Curve(12, 50, 11, 72)
        .Line(18, 74)
        .Curve(20, 76, 18, 78)
        .Line(12, 80)
        .Line(16, 82)
        .Curve(17, 84, 15, 85)
        .Line(10, 86)
        .Curve(23, 92, 22, 106)
        .Curve(21, 122, 8, 130)
        .Curve(4, 132, 0, 132);
    Revolve(s, p, slit);
    Sphere(s, {0, 135.5f, 0}, 4.8f);
}

void Knight(Splatter& s) {
    Profile p;
    p.Line(37, 0)
        .Line(37, 5)
        .Curve(38, 10, 32, 11)
        .Line(29, 12)
        .Curve(32, 16, 27, 20)
        .Curve(25, 23, 27, 26)
        .Line(27, 30)
        .Line(0, 30);
    Revolve(s, p);
    HorseHead(s);
}

void Pawn(Splatter& s) {
    Profile p;
    p.Line(30, 0)
        .Line(30, 5)
        .Curve(31, 9, 26, 10)
        .Line(23, 11)
        .Curve(26, 15, 21, 18)
        .Curve(16, 19, 15, 23)
        .Curve(10, 40, 9, 52)
        .Line(17, 54)
        .Curve(19, 56, 17, 58)
        .Line(9, 60)
        .Line(8, 64)
        .Line(0, 64);
    Revolve(s, p);
    Sphere(s, {0, 74, 0}, 15);
}

}  // namespace

float PieceHeight(int type) {
    static constexpr float kHeights[6] = {166, 156, 114, 140, 142, 89};
    return kHeights[std::clamp(type, 0, 5)];
}

Canvas RenderPiece(int type, Finish finish, int width, int height, const PieceView& view) {
    Splatter s(width, height, view);
    switch (type) {
        case 0: King(s); break;
        case 1: Queen(s); break;
        case 2: Rook(s); break;
        case 3: Bishop(s); break;
        case 4: Knight(s); break;
        default: Pawn(s); break;
    }
    return s.Shade(finish);
}

}  // namespace assetgen
