/*
 * Implements the signed-distance shapes, the single-channel Mask operations, and Canvas painting,
 * sampling and resampling. Shapes become coverage through Mask::FromSdf or the Canvas paint
 * helpers. Masks are blurred, dilated, shifted or combined pixel by pixel. PaintMask, PaintSdf and
 * Draw all change pixels through Canvas::Blend. Both classes keep rows one after another in flat
 * vectors, so the element-wise combiners index both operands alike. ReliefLight turns a height
 * mask into a brightness mask for shading.
 */
#include "assets/canvas.h"

namespace assetgen {

float SdCircle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

// Works in one quadrant by folding with fabs. For example, halfSize (10, 5), no rounding and a
// point 12 right of centre give d = (2, -5), outside = (2, 0), and a result of 2.
float SdBox(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) {
    const Vec2 d{std::fabs(p.x - centre.x) - halfSize.x + cornerRadius,
                 std::fabs(p.y - centre.y) - halfSize.y + cornerRadius};
    const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - cornerRadius;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    // t is p's projection onto the segment, clamped to its ends. The 1e-9 floor keeps a
    // zero-length segment from dividing by zero, so it becomes a disc of halfWidth around a.
    const float t = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return Length(pa - ba * t) - halfWidth;
}

float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
    // q maps the ellipse onto the unit circle, so k < 1 inside and k = 1 on the rim.
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float k = Length(q);
    // Distance in unit space scaled back by the local stretch, good enough away from thin ellipses.
    const Vec2 g{q.x / (radii.x * std::max(k, 1e-6f)), q.y / (radii.y * std::max(k, 1e-6f))};
    // With radii (10, 5) and a point 20 right of centre: q = (2, 0), k = 2, g = (0.1, 0), and the
    // result is (2 - 1) / 0.1 = 10.
    return (k - 1) / std::max(Length(g), 1e-6f);
}

float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    // d holds the squared distance to the nearest edge; the square root is taken once at the end.
    float d = Dot(p - v[0], p - v[0]);
    bool inside = false;
    // j trails i, so the first edge runs from the last vertex to the first and closes the polygon.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.0f, 1.0f);
        const Vec2 b = w - e * t;
        d = std::min(d, Dot(b, b));
        // Even-odd rule: each edge crossed by a rightward ray from p flips inside. The mixed
        // strict test on y counts a shared vertex once and guarantees the two y values differ
        // before dividing.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Mask::Sample(float x, float y) const {
    // Moves pixel centres onto integers. For example, x = 2.0 becomes 1.5, so x0 = 1 and fx = 0.5,
    // and pixels 1 and 2 are averaged. Get repeats the border pixels beyond the edges.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float top = Lerp(Get(x0, y0), Get(x0 + 1, y0), fx);
    const float bottom = Lerp(Get(x0, y0 + 1), Get(x0 + 1, y0 + 1), fx);
    return Lerp(top, bottom, fy);
}

namespace {
// One running-sum box pass along rows (step 1) or columns (step w).
void BoxPass(std::vector<float>& v, int count, int length, int stride, int lineStep, int r) {
    // Writing back in place would overwrite values the sliding window still needs, so each line is
    // copied first.
    std::vector<float> line(length);
    for (int l = 0; l < count; ++l) {
        float* base = v.data() + size_t(l) * lineStep;
        for (int i = 0; i < length; ++i) line[i] = base[size_t(i) * stride];
        float sum = 0;
        // Primes the sum for the window centred on index 0; clamped indices repeat the edge value.
        for (int i = -r; i <= r; ++i) sum += line[std::clamp(i, 0, length - 1)];
        for (int i = 0; i < length; ++i) {
            base[size_t(i) * stride] = sum / (2 * r + 1);
            // Slides the window one step: the pixel entering on the right is added and the one
            // leaving on the left is dropped, both clamped to the line.
            sum += line[std::min(i + r + 1, length - 1)] - line[std::max(i - r, 0)];
        }
    }
}
}  // namespace

void Mask::Blur(float radius) {
    if (radius < 0.5f || w == 0) return;
    // For example, radius 5 gives 5 / 1.7 = 2.94, rounded to r = 3, a 7-pixel box. Three rounds of
    // row and column passes approximate a Gaussian.
    const int r = std::max(1, int(std::lround(radius / 1.7f)));
    for (int pass = 0; pass < 3; ++pass) {
        // Rows are h lines of w pixels with stride 1; columns are w lines of h pixels with stride
        // w.
        BoxPass(v, h, w, 1, w, r);
        BoxPass(v, w, h, w, 1, r);
    }
}

Mask Mask::Dilated(int radius) const {
    Mask out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Starting at 0 lifts negative values to 0. Get repeats edge pixels past the border.
            float m = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius) m = std::max(m, Get(x + dx, y + dy));
            out.At(x, y) = m;
        }
    return out;
}

Mask Mask::Shifted(int dx, int dy) const {
    Mask out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x - dx, sy = y - dy;
            // Pixels with no source inside the mask stay 0 from the constructor.
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) out.At(x, y) = At(sx, sy);
        }
    return out;
}

Mask Mask::Inverted() const {
    Mask out = *this;
    for (float& x : out.v) x = 1 - x;
    return out;
}

Mask Mask::DistanceInside(float maxDistance) const {
    // Two-pass chamfer transform (3-4 weights) on the half-covered shape.
    const float big = 1e9f;
    Mask d(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) d.At(x, y) = At(x, y) >= 0.5f ? big : 0;
    auto relax = [&](int x, int y, int dx, int dy, float cost) {
        const int nx = x + dx, ny = y + dy;
        // Outside the image counts as 0, so covered pixels on the border measure their distance to
        // the edge.
        const float n = (nx < 0 || ny < 0 || nx >= w || ny >= h) ? 0 : d.At(nx, ny);
        d.At(x, y) = std::min(d.At(x, y), n + cost);
    };
    // The forward sweep pulls from neighbours already visited (left and above), the backward sweep
    // from right and below; together they carry distances in every direction.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (d.At(x, y) > 0) {
                relax(x, y, -1, 0, 1);
                relax(x, y, 0, -1, 1);
                relax(x, y, -1, -1, 1.4142f);
                relax(x, y, 1, -1, 1.4142f);
            }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x)
            if (d.At(x, y) > 0) {
                relax(x, y, 1, 0, 1);
                relax(x, y, 0, 1, 1);
                relax(x, y, 1, 1, 1.4142f);
                relax(x, y, -1, 1, 1.4142f);
            }
    // Caps every distance at maxDistance.
    for (float& x : d.v) x = std::min(x, maxDistance);
    return d;
}

void Mask::Add(const Mask& o, float k) {
    // Loops over this mask's size and indexes o directly, so o must be at least as large.
    for (size_t i = 0; i < v.size(); ++i) v[i] += o.v[i] * k;
}
void Mask::Multiply(const Mask& o) {
    for (size_t i = 0; i < v.size(); ++i) v[i] *= o.v[i];
}
void Mask::Max(const Mask& o) {
    for (size_t i = 0; i < v.size(); ++i) v[i] = std::max(v[i], o.v[i]);
}
void Mask::Clamp() {
    for (float& x : v) x = std::clamp(x, 0.0f, 1.0f);
}
void Mask::Stamp(const Mask& src, int ox, int oy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            const int tx = x + ox, ty = y + oy;
            // Parts of src that fall outside this mask are skipped.
            if (tx >= 0 && ty >= 0 && tx < w && ty < h) At(tx, ty) = std::max(At(tx, ty), src.At(x, y));
        }
}

void Canvas::Fill(Color colour) {
    std::fill(c.begin(), c.end(), colour);
    std::fill(a.begin(), a.end(), 1.0f);
}

void Canvas::Blend(int x, int y, Color src, float alpha) {
    if (!Inside(x, y) || alpha <= 0) return;
    alpha = std::min(alpha, 1.0f);
    float& da = AlphaAt(x, y);
    Color& dc = ColorAt(x, y);
    // Straight-colour source-over. For example, src at alpha 0.5 over a transparent pixel gives
    // outA = 0.5, and dc = src * 0.5 / 0.5 = src.
    const float outA = alpha + da * (1 - alpha);
    if (outA <= 0) return;
    dc = (src * alpha + dc * (da * (1 - alpha))) * (1 / outA);
    da = outA;
}

Color Canvas::SampleColor(float x, float y) const {
    x -= 0.5f;
    y -= 0.5f;
    // Clamping the corners makes samples past the edges reuse border pixels.
    const int x0 = std::clamp(int(std::floor(x)), 0, w - 1), y0 = std::clamp(int(std::floor(y)), 0, h - 1);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = std::clamp(x - x0, 0.0f, 1.0f), fy = std::clamp(y - y0, 0.0f, 1.0f);
    return Mix(Mix(ColorAt(x0, y0), ColorAt(x1, y0), fx), Mix(ColorAt(x0, y1), ColorAt(x1, y1), fx), fy);
}

void Canvas::Draw(const Canvas& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) Blend(x + ox, y + oy, src.ColorAt(x, y), src.AlphaAt(x, y) * opacity);
}

Mask Canvas::Coverage() const {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.At(x, y) = AlphaAt(x, y);
    return m;
}

void Canvas::SetCoverage(const Mask& m) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) AlphaAt(x, y) = std::clamp(m.At(x, y), 0.0f, 1.0f);
}

Canvas Canvas::Resampled(int tw, int th) const {
    // Area average over premultiplied colour, so see-through pixels do not darken the edges.
    Canvas out(tw, th);
    // Each target pixel covers sx by sy source pixels. For example, width 4 to 2 gives sx = 2, so
    // target 0 averages source pixels 0 and 1.
    const float sx = float(w) / tw, sy = float(h) / th;
    for (int ty = 0; ty < th; ++ty) {
        const float y0 = ty * sy, y1 = (ty + 1) * sy;
        for (int tx = 0; tx < tw; ++tx) {
            const float x0 = tx * sx, x1 = (tx + 1) * sx;
            Color sum;
            float alphaSum = 0, area = 0;
            for (int y = int(y0); y < std::min(int(std::ceil(y1)), h); ++y) {
                // wy and wx are the overlap of the source pixel with the target's span, so partly
                // covered source pixels count partly.
                const float wy = std::min(y1, y + 1.0f) - std::max(y0, float(y));
                for (int x = int(x0); x < std::min(int(std::ceil(x1)), w); ++x) {
                    const float wx = std::min(x1, x + 1.0f) - std::max(x0, float(x));
                    const float k = wx * wy;
                    sum = sum + ColorAt(x, y) * (AlphaAt(x, y) * k);
                    alphaSum += AlphaAt(x, y) * k;
                    area += k;
                }
            }
            // Coverage is the area-weighted mean of source alpha.
            out.AlphaAt(tx, ty) = area > 0 ? alphaSum / area : 0;
            // Dividing the alpha-weighted colour by alphaSum returns straight colour; fully
            // transparent areas get black.
            out.ColorAt(tx, ty) = alphaSum > 0 ? sum * (1 / alphaSum) : Color{};
        }
    }
    return out;
}

Mask ReliefLight(const Mask& height, float depth, float lx, float ly, float lz) {
    const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= ll;
    ly /= ll;
    lz /= ll;
    Mask out(height.Width(), height.Height());
    for (int y = 0; y < height.Height(); ++y)
        for (int x = 0; x < height.Width(); ++x) {
            // Central differences scaled by depth; Get repeats edge values at the border.
            const float gx = (height.Get(x + 1, y) - height.Get(x - 1, y)) * 0.5f * depth;
            const float gy = (height.Get(x, y + 1) - height.Get(x, y - 1)) * 0.5f * depth;
            const float nl = std::sqrt(gx * gx + gy * gy + 1);
            const float dot = (-gx * lx - gy * ly + lz) / nl;
            // Dividing by lz makes a flat pixel exactly 1: gx = gy = 0 gives nl = 1 and dot = lz.
            out.At(x, y) = dot / lz;
        }
    return out;
}

}  // namespace assetgen
