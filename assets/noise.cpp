/*
 * Supplies seeded randomness and noise fields for the art: a 64-bit generator with uniform, ranged
 * and roughly normal draws, an integer lattice hash, and gradient, fractal, ridged and cellular
 * noise built on that hash. Every field is a pure function of its coordinates, seed and periods,
 * so the same call always returns the same value. Fbm and Ridged sum Noise octaves. Worley uses
 * Hash directly. Wrap makes any of them tile whenever a period above zero is given.
 */
#include "assets/noise.h"

#include <cmath>

namespace assetgen {

// Each call moves the state on by a fixed step and then scrambles a copy, so the sequence depends
// only on the seed and on how many draws came before.
uint64_t Rng::Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and never
// rounds up to 1.
float Rng::Uniform() { return float(Next() >> 40) / float(1ull << 24); }

float Rng::Gaussian() {
    // Sum of uniforms: no transcendental calls, smooth enough for jitter.
    float s = 0;
    for (int i = 0; i < 6; ++i) s += Uniform();
    // Six uniforms have mean 3 and variance 6/12 = 0.5, so subtracting 3 and scaling by about the
    // square root of 2 gives mean 0 and deviation 1. The result stays within about ±4.24.
    return (s - 3.0f) * 1.41421f;
}

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x27D4EB2Du ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

namespace {
// A period of zero or less means no tiling. A negative remainder is moved up into range, e.g.
// Wrap(-1, 5) = 4.
int Wrap(int i, int period) {
    if (period <= 0) return i;
    i %= period;
    return i < 0 ? i + period : i;
}

float Gradient(int ix, int iy, uint32_t seed, float dx, float dy) {
    // The low 16 bits of the corner's hash choose one of 65536 directions around the full circle.
    // The offset is projected onto that direction.
    const float angle = float(Hash(ix, iy, seed) & 0xFFFF) * (6.2831853f / 65536.0f);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

// The quintic 6t^5 - 15t^4 + 10t^3 runs from 0 to 1 with zero slope and curvature at both ends, so
// cell borders leave no visible seams.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
}  // namespace

float Noise(float x, float y, uint32_t seed, int periodX, int periodY) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // Corners are wrapped before hashing but the offsets fx and fy are not, so a field with period
    // 5 gives the same value at x and x + 5.
    const int xa = Wrap(x0, periodX), xb = Wrap(x0 + 1, periodX);
    const int ya = Wrap(y0, periodY), yb = Wrap(y0 + 1, periodY);
    const float n00 = Gradient(xa, ya, seed, fx, fy);
    const float n10 = Gradient(xb, ya, seed, fx - 1, fy);
    const float n01 = Gradient(xa, yb, seed, fx, fy - 1);
    const float n11 = Gradient(xb, yb, seed, fx - 1, fy - 1);
    const float u = Fade(fx), v = Fade(fy);
    const float top = n00 + (n10 - n00) * u, bottom = n01 + (n11 - n01) * u;
    return 1.41f * (top + (bottom - top) * v);
}

float Fbm(float x, float y, uint32_t seed, int octaves, float gain, int periodX, int periodY) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed. Frequency and periods double together, e.g. a period of 5
        // becomes 10 and then 20, so every octave still tiles over the same span. A period of 0
        // stays 0.
        sum += amplitude * Noise(x, y, seed + uint32_t(o) * 131u, periodX, periodY);
        norm += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    // Dividing by the summed amplitudes keeps the result in Noise's range, e.g. 3 octaves at gain
    // 0.5 give norm 1 + 0.5 + 0.25 = 1.75.
    return sum / norm;
}

float Ridged(float x, float y, uint32_t seed, int octaves, int periodX, int periodY) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Folding the noise at zero and squaring it puts a sharp crest of 1 wherever the noise
        // crosses zero. The gain is fixed at 0.5, and the result lies in about [0, 1].
        const float n = 1 - std::fabs(Noise(x, y, seed + uint32_t(o) * 977u, periodX, periodY));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= 0.5f;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

Cells Worley(float x, float y, uint32_t seed, int periodX, int periodY) {
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    Cells best;
    best.f1 = best.f2 = 1e9f;
    // Scans the 3x3 block of cells around the point. Each cell holds one feature point, offset
    // within the cell by the low and high 16 bits of its hash.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            const uint32_t h = Hash(Wrap(gx, periodX), Wrap(gy, periodY), seed);
            const float px = gx + float(h & 0xFFFF) / 65536.0f;
            const float py = gy + float(h >> 16) / 65536.0f;
            const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            // When a closer point is found, the old nearest becomes the second nearest. The 1e9
            // start values are always replaced, because the point's own cell is in the block.
            if (d < best.f1) {
                best.f2 = best.f1;
                best.f1 = d;
                best.id = h;
                best.px = px;
                best.py = py;
            } else if (d < best.f2) {
                best.f2 = d;
            }
        }
    return best;
}

}  // namespace assetgen
