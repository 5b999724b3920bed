// Pictures being painted: a floating-point colour canvas with coverage, single-channel masks, and
// the signed-distance shapes most of the art is cut from. Colours are 0..1 per channel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Color {
    float r = 0, g = 0, b = 0;
};
inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Color operator*(Color a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
inline Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }
inline float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
inline Color Clamp01(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
}

inline float Smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

constexpr float kTau = 6.2831853f;  // a full turn, in radians

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Rotate(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Signed distances in pixels, negative inside.
float SdCircle(Vec2 p, Vec2 centre, float radius);
float SdBox(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius = 0);
float SdSegment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii);  // close to exact for mild ellipses
float SdPolygon(Vec2 p, const std::vector<Vec2>& points);

// One value per pixel: coverage, height or density.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height, float fill = 0) : w(width), h(height), v(size_t(width) * height, fill) {}
    int Width() const { return w; }
    int Height() const { return h; }
    float& At(int x, int y) { return v[size_t(y) * w + x]; }
    float At(int x, int y) const { return v[size_t(y) * w + x]; }
    float Get(int x, int y) const {  // clamped to the edges
        return At(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    }
    float Sample(float x, float y) const;  // bilinear, pixel centres at .5

    // Coverage of a shape given by its signed distance; `soft` widens the antialiased rim.
    template <class Sdf>
    static Mask FromSdf(int width, int height, Sdf sdf, float soft = 1.0f) {
        Mask m(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m.At(x, y) = std::clamp(0.5f - sdf(Vec2{x + 0.5f, y + 0.5f}) / soft, 0.0f, 1.0f);
        return m;
    }

    void Blur(float radius);  // three box passes, close to a Gaussian
    Mask Blurred(float radius) const {
        Mask m = *this;
        m.Blur(radius);
        return m;
    }
    Mask Dilated(int radius) const;  // maximum over a disc
    Mask Shifted(int dx, int dy) const;
    Mask Inverted() const;
    // Distance in pixels from each covered pixel to the nearest uncovered one (0 outside).
    Mask DistanceInside(float maxDistance) const;
    void Add(const Mask& other, float k = 1);
    void Multiply(const Mask& other);
    void Max(const Mask& other);
    void Clamp();
    // Copies `src` in at (x, y) keeping the larger value.
    void Stamp(const Mask& src, int x, int y);

private:
    int w = 0, h = 0;
    std::vector<float> v;
};

// A pixel rectangle, right and bottom exclusive.
struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static Bounds Around(Vec2 centre, float radius) {
        return {int(std::floor(centre.x - radius)), int(std::floor(centre.y - radius)),
                int(std::ceil(centre.x + radius)) + 1, int(std::ceil(centre.y + radius)) + 1};
    }
};

// A picture being painted: straight (not premultiplied) colour and coverage per pixel.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height) : w(width), h(height), c(size_t(width) * height), a(size_t(width) * height, 0) {}
    int Width() const { return w; }
    int Height() const { return h; }
    Color& ColorAt(int x, int y) { return c[size_t(y) * w + x]; }
    Color ColorAt(int x, int y) const { return c[size_t(y) * w + x]; }
    float& AlphaAt(int x, int y) { return a[size_t(y) * w + x]; }
    float AlphaAt(int x, int y) const { return a[size_t(y) * w + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    void Fill(Color colour);                              // opaque everywhere
    void Blend(int x, int y, Color colour, float alpha);  // source-over; outside is ignored
    Color SampleColor(float x, float y) const;            // bilinear, clamped to the edges

    // Paints `colour(x, y)` through `mask` placed at (ox, oy), scaled by `opacity`.
    template <class Shade>
    void PaintMask(const Mask& mask, int ox, int oy, Shade colour, float opacity = 1) {
        for (int y = 0; y < mask.Height(); ++y)
            for (int x = 0; x < mask.Width(); ++x) {
                const float m = mask.At(x, y) * opacity;
                if (m > 0) Blend(x + ox, y + oy, colour(x + ox, y + oy), m);
            }
    }
    void PaintMask(const Mask& mask, int ox, int oy, Color colour, float opacity = 1) {
        PaintMask(
            mask, ox, oy, [colour](int, int) { return colour; }, opacity);
    }
    // Paints every pixel with the colour the shader returns, through a shape.
    template <class Sdf, class Shade>
    void PaintSdf(Sdf sdf, Shade colour, float opacity = 1, float soft = 1) {
        PaintSdfWithin(Bounds{0, 0, w, h}, sdf, colour, opacity, soft);
    }
    // The same, looking only at the pixels inside `b` (for small shapes on large pictures).
    template <class Sdf, class Shade>
    void PaintSdfWithin(Bounds b, Sdf sdf, Shade colour, float opacity = 1, float soft = 1) {
        for (int y = std::max(b.y0, 0); y < std::min(b.y1, h); ++y)
            for (int x = std::max(b.x0, 0); x < std::min(b.x1, w); ++x) {
                const float m = std::clamp(0.5f - sdf(Vec2{x + 0.5f, y + 0.5f}) / soft, 0.0f, 1.0f) * opacity;
                if (m > 0) Blend(x, y, colour(x, y), m);
            }
    }
    // Every pixel's colour from a function; coverage becomes 1.
    template <class Shader>
    void Shade(Shader colour) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ColorAt(x, y) = colour(x, y);
                AlphaAt(x, y) = 1;
            }
    }
    // Draws `src` over this canvas with its top-left at (x, y).
    void Draw(const Canvas& src, int x, int y, float opacity = 1);
    Mask Coverage() const;
    // Sets coverage from a mask; colour is kept.
    void SetCoverage(const Mask& m);
    // A copy scaled to (width, height) by averaging the covered area of each target pixel.
    Canvas Resampled(int width, int height) const;

private:
    int w = 0, h = 0;
    std::vector<Color> c;
    std::vector<float> a;
};

// Lambert-style light on a height field (0..1 values scaled by `depth` pixels) from a direction
// in screen space (x right, y down, z toward the viewer). Returns a brightness around 1 on flat.
Mask ReliefLight(const Mask& height, float depth, float lx, float ly, float lz);

}  // namespace assetgen
