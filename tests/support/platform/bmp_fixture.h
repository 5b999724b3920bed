// BMP files built byte by byte, so a test can write headers that lie about their pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// A BMP with a 40-byte info header (a palette for 8 bits or fewer), followed by `pixelBytes`
// bytes of pixels; -1 gives exactly the rows the header claims, each padded to 4 bytes.
inline std::vector<uint8_t> BmpFile(int32_t width, int32_t height, uint16_t bitsPerPixel, int64_t pixelBytes = -1) {
    const uint32_t palette = bitsPerPixel <= 8 ? 4u << bitsPerPixel : 0;
    const uint32_t offset = 54 + palette;
    const int64_t rowBytes = (static_cast<int64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    if (pixelBytes < 0) pixelBytes = std::max<int64_t>(rowBytes, 0) * std::llabs(height);
    std::vector<uint8_t> bytes(offset + static_cast<size_t>(pixelBytes), 0);
    // at(), not [], so that the optimiser sees every write checked.
    auto put = [&bytes](size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, 'B' | 'M' << 8, 2);
    put(2, static_cast<uint32_t>(bytes.size()), 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, bitsPerPixel, 2);
    // The palette's last entry is white, so 1-bit pixels set to 1 show.
    if (palette) put(offset - 4, 0x00FFFFFF, 4);
    return bytes;
}
