/*
 * Turns profiles and simple shapes into surface points passed to `Splatter::Emit`, spaced about
 * `s.Step()` apart. `Revolve` resamples a (radius, height) profile by arc length and shades
 * hollows from a sliding mean of the radius. It then sweeps each sample round the upright axis and
 * lets the carving drop or darken points. `Sphere` walks latitude rings, `Patch` fills a
 * parallelogram grid, and `Box` builds six patches.
 */
#include "assets/solids.h"

namespace assetgen {

void Revolve(Splatter& s, const Profile& profile, const Carving& carving) {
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
        // Skipping near-zero segments keeps the division by `len` below finite.
        if (len < 1e-5f) continue;
        const Vec2 t = (b - a) * (1 / len);
        // Length 2.5 at step 1 gives three samples at f = 0, 1/3, 2/3. Each segment's end is left
        // to the next segment's start, so the last profile point itself is never emitted.
        const int n = std::max(1, int(std::ceil(len / s.Step())));
        for (int k = 0; k < n; ++k) {
            const float f = float(k) / n;
            // The tangent turned clockwise is the outward normal: an upward tangent (0, 1) gives
            // (1, 0).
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
    // The window always contains sample i, so hi - lo is at least 1. A radius of 3 under a mean of
    // 10 clamps to 1, giving ao 0.45.
    for (size_t i = 0; i < samples.size(); ++i) {
        while (hi < samples.size() && samples[hi].arc <= samples[i].arc + kReach) sum += samples[hi++].r;
        while (samples[lo].arc < samples[i].arc - kReach) sum -= samples[lo++].r;
        const float mean = float(sum / double(hi - lo));
        ao[i] = 1 - 0.55f * std::clamp((mean - samples[i].r) / 7.0f, 0.0f, 1.0f);
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& sm = samples[i];
        // The minimum of 8 still rings points at the axis, where the radius nears zero.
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
        // Both ends are included, so each pole gets a ring of coincident points.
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

void Patch(Splatter& s, Vec3 origin, Vec3 edgeU, Vec3 edgeV, Vec3 normal, float ao) {
    const int nu = std::max(1, int(std::ceil(std::sqrt(Dot(edgeU, edgeU)) / s.Step())));
    const int nv = std::max(1, int(std::ceil(std::sqrt(Dot(edgeV, edgeV)) / s.Step())));
    // Inclusive loops put points on both edges, so faces sharing an edge emit it twice.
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

}  // namespace assetgen
