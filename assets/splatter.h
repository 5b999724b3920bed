// How a chess man's model becomes a picture, for the piece painters: the surfaces are sampled as
// dense points (Splatter::Emit), seen from the board's angle into a supersampled depth buffer, and
// the nearest ones lit for the piece's finish (Splatter::Shade).
#pragma once

#include <vector>

#include "assets/canvas.h"
#include "assets/pieces.h"

namespace assetgen {

// A point or direction of a piece's model, in model units: y up the piece's axis.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Normalize(Vec3 a) {
    const float l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1 / l) : Vec3{0, 1, 0};
}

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

}  // namespace assetgen
