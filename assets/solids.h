// The solids a chess man is built of, splatted as dense surface points: shapes turned from a
// profile, spheres, flat patches and boxes.
#pragma once

#include <functional>
#include <vector>

#include "assets/canvas.h"
#include "assets/splatter.h"

namespace assetgen {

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

// The profile turned about the piece's upright axis; `carving` may cut points away or darken them.
void Revolve(Splatter& s, const Profile& profile, const Carving& carving = nullptr);
void Sphere(Splatter& s, Vec3 centre, float radius);
// A flat patch from `origin` along two edges, with one normal.
void Patch(Splatter& s, Vec3 origin, Vec3 edgeU, Vec3 edgeV, Vec3 normal, float ao = 1);
// An upright box about its centre `c`, `half` its size along each axis.
void Box(Splatter& s, Vec3 c, Vec3 half);

}  // namespace assetgen
