/*
 * Reads BMP pictures into 32-bit ARGB pixels and resamples them to other sizes. ReadPicture first
 * judges the header with CheckPictureHeader, from the file's size and its first bytes only, and
 * only then lets SDL decode and convert the pixels. ResamplePicture premultiplies each pixel,
 * filters the rows and then the columns (as rows of a transposed picture) with a tent filter,
 * returns to straight alpha, and gives fully transparent pixels the colour of their visible
 * neighbours. ApplyBlackColorKey is a separate pass that turns opaque black transparent.
 */
#include "platform/picture.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

// The source pixels and weights that make one destination pixel along one axis.
struct Taps {
    // Source index of the first weight; it can be negative or past the last pixel, which
    // FilterRows clamps to the edge.
    int first = 0;
    std::vector<float> weights;
};

// A tent filter as wide as one destination pixel when shrinking, one source pixel when enlarging.
// Example, 4 source pixels to 2: scale 2, radius 2; pixel 0 centres at 0.5, taps run -1..2 with
// raw weights 0.25, 0.75, 0.75, 0.25, normalised to 0.125, 0.375, 0.375, 0.125.
std::vector<Taps> AxisTaps(int sourceSize, int size) {
    std::vector<Taps> taps(size);
    const float scale = static_cast<float>(sourceSize) / static_cast<float>(size);
    const float radius = std::max(1.0f, scale);
    for (int i = 0; i < size; ++i) {
        // The destination pixel's centre in source coordinates, so pixel centres line up rather
        // than left edges.
        const float center = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        // The floor + 1 and ceil - 1 keep only taps strictly inside the radius, whose weights are
        // above zero.
        const int first = static_cast<int>(std::floor(center - radius)) + 1;
        const int last = static_cast<int>(std::ceil(center + radius)) - 1;
        std::vector<float> weights;
        float total = 0;
        for (int j = first; j <= last; ++j) {
            float weight = std::max(0.0f, 1.0f - std::fabs(static_cast<float>(j) - center) / radius);
            weights.push_back(weight);
            total += weight;
        }
        // Normalised to sum to 1, so a picture of one colour keeps that colour.
        for (float& weight : weights) weight /= total;
        taps[i] = {first, std::move(weights)};
    }
    return taps;
}

// Premultiplied colour as four floats 0..1: a, r*a, g*a, b*a.
struct Premultiplied {
    // Filtering premultiplied values lets a transparent pixel add nothing to its neighbours'
    // colour.
    float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied FromArgb(uint32_t argb) {
    const float a = static_cast<float>(argb >> 24) / 255.0f;
    return {a, a * static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
            a * static_cast<float>((argb >> 8) & 0xFF) / 255.0f, a * static_cast<float>(argb & 0xFF) / 255.0f};
}

// Clamped before rounding so float error can never push a byte past 0..255.
uint32_t Byte(float value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

uint32_t ToArgb(const Premultiplied& p) {
    const uint32_t alpha = Byte(p.a);
    // A pixel whose alpha rounds to 0 becomes 0 outright; any other has a at least 0.5/255, so the
    // divisions stay bounded.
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

// A width x height picture becomes height x width: column x of the source is row x of the result.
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
    // Transposing the width x sourceHeight rows gives width rows of sourceHeight pixels, each
    // filtered to height; the last transpose turns that width x height layout back into height
    // rows of width.
    const std::vector<Premultiplied> columns =
        FilterRows(Transpose(rows, width, sourceHeight), sourceHeight, width, height);
    return Transpose(columns, height, width);
}

// Gives each fully transparent pixel the average colour of its visible neighbours (alpha stays 0).
void BleedIntoTransparent(CPicture& picture) {
    // Neighbours are read from this copy, so a colour bled in this pass is never bled again into
    // the next pixel.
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
            // Integer averages truncate (neighbours 255 and 0 give 127); with no alpha bits
            // written the pixel stays transparent, and with no visible neighbour it is left as it
            // was.
            if (count) picture.argb[static_cast<size_t>(y) * w + x] = (r / count) << 16 | (g / count) << 8 | b / count;
        }
    }
}

}  // namespace

void ApplyBlackColorKey(CPicture& picture) {
    for (uint32_t& pixel : picture.argb) {
        // Only exactly opaque black; near-black pixels keep their colour and alpha.
        if (pixel == 0xFF000000u) pixel = 0;
    }
}

CPicture ResamplePicture(const CPicture& source, int width, int height) {
    CPicture result;
    result.width = width;
    result.height = height;
    // Any empty side gives a picture with the requested sides but no pixels.
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return result;
    std::vector<Premultiplied> premultiplied(source.argb.size());
    std::transform(source.argb.begin(), source.argb.end(), premultiplied.begin(), FromArgb);
    const std::vector<Premultiplied> filtered = Filter(premultiplied, source.width, source.height, width, height);
    result.argb.resize(filtered.size());
    std::transform(filtered.begin(), filtered.end(), result.argb.begin(), ToArgb);
    // Runs on the final bytes, after colour of pixels whose alpha rounded to 0 has been dropped to
    // 0.
    BleedIntoTransparent(result);
    return result;
}

namespace {

// Reads `size` bytes at `at` as a little-endian number; the caller keeps at + size within the
// span.
uint32_t Little(std::span<const uint8_t> bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // the oldest header, with 16-bit sides
constexpr uint32_t kInfoHeaderSize = 40;  // the usual header; later ones extend it
// The BMP compression codes for 8-bit and 4-bit run-length pixels.
constexpr uint32_t kRunLength8 = 1, kRunLength4 = 2;

}  // namespace

std::string CheckPictureHeader(std::span<const uint8_t> start, uint64_t fileSize, CPictureHeader* header) {
    // Only bytes both read and inside the file count, so a short file cannot be judged on bytes it
    // lacks.
    const uint64_t available = std::min<uint64_t>(start.size(), fileSize);
    // Bytes 14..17 hold the second header's size, needed to know which layout follows.
    if (available < kFileHeaderSize + 4) return "header cut short";
    if (start[0] != 'B' || start[1] != 'M') return "not a BMP picture";
    const uint32_t infoSize = Little(start, 14, 4);
    const bool core = infoSize == kCoreHeaderSize;
    if (!core && infoSize < kInfoHeaderSize) return "unknown kind of BMP header";
    const uint64_t headersEnd = kFileHeaderSize + infoSize;
    // Every field read below lies in the first 12 (core) or 40 bytes of the second header; a
    // longer header must still fit in the file.
    if (fileSize < headersEnd || available < kFileHeaderSize + (core ? kCoreHeaderSize : kInfoHeaderSize))
        return "header cut short";
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = 0;
    if (core) {
        // Core sides are unsigned 16-bit, so only the later header can give a negative height.
        width = Little(start, 18, 2), height = Little(start, 20, 2), bits = Little(start, 24, 2);
    } else {
        width = static_cast<int32_t>(Little(start, 18, 4)), height = static_cast<int32_t>(Little(start, 22, 4));
        bits = Little(start, 28, 2), compression = Little(start, 30, 4);
    }
    height = height < 0 ? -height : height;  // a negative height runs top-down
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels (at most " +
               std::to_string(kMaxPictureSide) + " a side)";
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::to_string(bits) + " bits a pixel";
    // The pixels start where the header says, or right after the headers and palette when it
    // says nothing; the palette of 8 bits or fewer lies in between.
    const uint32_t offset = Little(start, 10, 4);
    // Only consulted when the header gives no offset: entries of 3 bytes (core) or 4, one per
    // value, e.g. 8 bits in the usual header gives 4 << 8 = 1024 bytes; wider pixels have none
    // here.
    const uint64_t paletteBytes = bits <= 8 && offset == 0 ? (core ? 3ull : 4ull) << bits : 0;
    const uint64_t pixelsStart = offset ? offset : headersEnd + paletteBytes;
    // Also keeps fileSize - pixelsStart below from wrapping.
    if (pixelsStart < headersEnd || pixelsStart > fileSize) return "pixels start past the end of the file";
    // Run-length pixels have no fixed size; the decoder stops at the end of the file.
    if (compression != kRunLength8 && compression != kRunLength4) {
        // Rows are padded to whole 4-byte words: 10 pixels of 24 bits give (240 + 31) / 32 * 4 =
        // 32 bytes.
        const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
        const uint64_t claimed = rowBytes * static_cast<uint64_t>(height);
        if (pixelsStart + claimed > fileSize) {
            return std::to_string(claimed) + " bytes of pixels claimed but " + std::to_string(fileSize - pixelsStart) +
                   " in the file";
        }
    }
    // The header is written only on acceptance; an empty string is the accepted result.
    if (header) *header = {static_cast<int>(width), static_cast<int>(height), static_cast<int>(bits)};
    return "";
}

std::string ReadPicture(const std::string& path, CPicture& picture) {
    // The header is judged before SDL sets memory aside for the pixels it claims: a few damaged
    // bytes could otherwise ask for gigabytes.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return "cannot be opened";
    const std::streamoff size = file.tellg();
    if (size < 0) return "cannot be read";
    file.seekg(0);
    std::array<uint8_t, 64> start{};
    file.read(reinterpret_cast<char*>(start.data()), start.size());
    // A file under 64 bytes reads fewer; the span is cut to what was read.
    const auto read = static_cast<size_t>(file.gcount());
    std::string refusal = CheckPictureHeader(std::span(start.data(), read), static_cast<uint64_t>(size));
    if (!refusal.empty()) return refusal;
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) return std::string("pixels not readable: ") + SDL_GetError();
    // ARGB8888 makes each pixel one 32-bit value with alpha in the top byte, as CPicture holds
    // them.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::string("pixels not convertible: ") + SDL_GetError();
    // The picture is only written once decoding and conversion have both succeeded.
    picture.width = argb->w;
    picture.height = argb->h;
    picture.argb.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    // Copied row by row because the surface's pitch can be wider than width * 4.
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(&picture.argb[static_cast<size_t>(y) * argb->w],
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return "";
}
