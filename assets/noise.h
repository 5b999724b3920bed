// Deterministic randomness for the art: a seeded generator and smooth noise fields. Nothing here
// reads the clock, so every run paints the same pictures.
#pragma once

#include <cstdint>

namespace assetgen {

// SplitMix64: small, fast and the same on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t Next();
    float Uniform();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n) { return int(Next() % uint64_t(n)); }
    float Gaussian();  // mean 0, deviation 1

private:
    uint64_t state;
};

uint32_t Hash(int32_t x, int32_t y, uint32_t seed);

// Gradient noise in about [-1, 1]. With a period > 0 the field repeats every `period` units.
float Noise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);

// Sum of octaves; each octave doubles the frequency (and the period, so periodicity holds).
float Fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f, int periodX = 0, int periodY = 0);

// Like Fbm with folded octaves: sharp creases, for ridges and marble veins.
float Ridged(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0);

// Cellular noise: distances to the nearest and second nearest feature point (one per cell) and
// the nearest point's cell hash.
struct Cells {
    float f1 = 0, f2 = 0;
    uint32_t id = 0;
    float px = 0, py = 0;  // the nearest feature point
};
Cells Worley(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);

}  // namespace assetgen
