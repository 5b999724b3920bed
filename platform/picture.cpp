#include "platform/picture.h"

#include <algorithm>
#include <cmath>

namespace {

// The source pixels and weights that make one destination pixel along one axis.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> AxisTaps(int sourceSize, int size) {
    std::vector<Taps> taps(size);
    const float scale = static_cast<float>(sourceSize) / static_cast<float>(size);
    const float radius = std::max(1.0f, scale);
    for (int i = 0; i < size; ++i) {
        const float center = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const int first = static_cast<int>(std::floor(center - radius)) + 1;
        const int last = static_cast<int>(std::ceil(center + radius)) - 1;
        std::vector<float> weights;
        float total = 0;
        for (int j = first; j <= last; ++j) {
            float weight = std::max(0.0f, 1.0f - std::fabs(static_cast<float>(j) - center) / radius);
            weights.push_back(weight);
            total += weight;
        }
        for (float& weight : weights) weight /= total;
        taps[i] = {first, std::move(weights)};
    }
    return taps;
}

// Premultiplied colour as four floats 0..1: a, r*a, g*a, b*a.
struct Premultiplied {
    float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied FromArgb(uint32_t argb) {
    const float a = static_cast<float>(argb >> 24) / 255.0f;
    return {a, a * static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
            a * static_cast<float>((argb >> 8) & 0xFF) / 255.0f, a * static_cast<float>(argb & 0xFF) / 255.0f};
}

uint32_t Byte(float value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

uint32_t ToArgb(const Premultiplied& p) {
    const uint32_t alpha = Byte(p.a);
    if (alpha == 0) return 0;
    return alpha << 24 | Byte(p.r / p.a) << 16 | Byte(p.g / p.a) << 8 | Byte(p.b / p.a);
}

// Resamples every row of a width x height picture to `newWidth` pixels.
std::vector<Premultiplied> FilterRows(const std::vector<Premultiplied>& source, int width, int height, int newWidth) {
    const std::vector<Taps> across = AxisTaps(width, newWidth);
    std::vector<Premultiplied> result(static_cast<size_t>(newWidth) * height);
    for (int y = 0; y < height; ++y) {
        const Premultiplied* row = &source[static_cast<size_t>(y) * width];
        for (int x = 0; x < newWidth; ++x) {
            Premultiplied sum;
            const Taps& taps = across[x];
            for (size_t k = 0; k < taps.weights.size(); ++k) {
                // Pixels past the edge repeat the edge.
                const Premultiplied& p = row[std::clamp(taps.first + static_cast<int>(k), 0, width - 1)];
                const float w = taps.weights[k];
                sum.a += p.a * w, sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w;
            }
            result[static_cast<size_t>(y) * newWidth + x] = sum;
        }
    }
    return result;
}

std::vector<Premultiplied> Transpose(const std::vector<Premultiplied>& source, int width, int height) {
    std::vector<Premultiplied> result(source.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            result[static_cast<size_t>(x) * height + y] = source[static_cast<size_t>(y) * width + x];
    }
    return result;
}

// Rows first, then columns (as the rows of the transposed picture).
std::vector<Premultiplied> Filter(const std::vector<Premultiplied>& source, int sourceWidth, int sourceHeight,
                                  int width, int height) {
    const std::vector<Premultiplied> rows = FilterRows(source, sourceWidth, sourceHeight, width);
    const std::vector<Premultiplied> columns =
        FilterRows(Transpose(rows, width, sourceHeight), sourceHeight, width, height);
    return Transpose(columns, height, width);
}

// Gives each fully transparent pixel the average colour of its visible neighbours (alpha stays 0).
void BleedIntoTransparent(CPicture& picture) {
    const std::vector<uint32_t> before = picture.argb;
    const int w = picture.width, h = picture.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (before[static_cast<size_t>(y) * w + x] >> 24) continue;
            uint32_t r = 0, g = 0, b = 0, count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint32_t p = before[static_cast<size_t>(ny) * w + nx];
                    if (!(p >> 24)) continue;
                    r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++count;
                }
            }
            if (count) picture.argb[static_cast<size_t>(y) * w + x] = (r / count) << 16 | (g / count) << 8 | b / count;
        }
    }
}

}  // namespace

void ApplyBlackColorKey(CPicture& picture) {
    for (uint32_t& pixel : picture.argb) {
        if (pixel == 0xFF000000u) pixel = 0;
    }
}

CPicture ResamplePicture(const CPicture& source, int width, int height) {
    CPicture result;
    result.width = width;
    result.height = height;
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return result;
    std::vector<Premultiplied> premultiplied(source.argb.size());
    std::transform(source.argb.begin(), source.argb.end(), premultiplied.begin(), FromArgb);
    const std::vector<Premultiplied> filtered = Filter(premultiplied, source.width, source.height, width, height);
    result.argb.resize(filtered.size());
    std::transform(filtered.begin(), filtered.end(), result.argb.begin(), ToArgb);
    BleedIntoTransparent(result);
    return result;
}
