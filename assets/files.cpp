/*
 * Serialises canvases into uncompressed 24-bit BMP bytes and float samples into mono 16-bit PCM
 * WAV bytes, writing each header field little-endian. It decodes that same BMP layout back into a
 * canvas, and wraps the binary file reading, writing and folder creation used to store the bytes.
 * The encoder and decoder share one see-through rule: pixels below half coverage are written pure
 * black, and the decoder reads pure black as empty. For that reason the encoder lifts near-black
 * opaque pixels to at least kDarkestOpaque, so they survive a round trip.
 */
#include "assets/files.h"

#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {
// Writes the low byte first (little-endian) and keeps only the low 16 bits of v.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Writes the low half, then the high half, so 0x12345678 becomes the bytes 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// The caller must keep at + 3 in range; DecodeBmp's 54-byte minimum covers every offset it reads.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// Clamps to [0, 1], scales and rounds, so 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

std::vector<uint8_t> EncodeBmp(const Canvas& picture) {
    const int w = picture.Width(), h = picture.Height();
    // Each row is padded to a multiple of 4 bytes; for w = 5, 15 bytes become (15 + 3) & ~3 = 18.
    const int rowBytes = (w * 3 + 3) & ~3;
    const uint32_t dataSize = uint32_t(rowBytes) * h;
    std::vector<uint8_t> out;
    // 54 bytes is the 14-byte file header plus the 40-byte info header.
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);  // pixel data offset
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, uint32_t(w));
    Put32(out, uint32_t(h));  // positive: rows bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, dataSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // The last canvas row is written first, because a positive height in the header means the rows
    // are stored bottom-up.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            uint8_t r = 0, g = 0, b = 0;
            if (picture.AlphaAt(x, y) >= 0.5f) {
                const Color c = picture.ColorAt(x, y);
                r = ToByte(c.r);
                g = ToByte(c.g);
                b = ToByte(c.b);
                // Only when even the brightest channel is below 8 is each channel raised to its
                // own floor, so (0, 0, 0) becomes (8, 8, 10), while (3, 9, 0) stays as it is.
                if (std::max({r, g, b}) < kDarkestOpaque[0]) {
                    r = std::max(r, kDarkestOpaque[0]);
                    g = std::max(g, kDarkestOpaque[1]);
                    b = std::max(b, kDarkestOpaque[2]);
                }
            }
            // BMP stores each pixel as blue, green, red.
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
        }
        for (int pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

Canvas DecodeBmp(const std::vector<uint8_t>& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return {};
    const uint32_t offset = Get32(b, 10);
    const int w = int(Get32(b, 18));
    const int h = int(Get32(b, 22));
    const int bits = b[28] | b[29] << 8;
    // Accepts only 24-bit, uncompressed images with positive sizes; a negative (top-down) height
    // read as int fails the h <= 0 test.
    if (w <= 0 || h <= 0 || bits != 24 || Get32(b, 30) != 0) return {};
    const size_t rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
    // Every padded pixel row must lie inside the buffer before any pixel is read.
    if (offset + rowBytes * h > b.size()) return {};
    Canvas out(w, h);
    for (int y = 0; y < h; ++y) {
        // Canvas row y comes from file row h - 1 - y, which undoes the bottom-up order.
        const uint8_t* row = b.data() + offset + rowBytes * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const uint8_t bl = row[x * 3], g = row[x * 3 + 1], r = row[x * 3 + 2];
            out.ColorAt(x, y) = Rgb(r, g, bl);
            // Any non-zero channel counts as fully covered, which is the inverse of the encoder's
            // black rule.
            out.AlphaAt(x, y) = (r | g | bl) ? 1.0f : 0.0f;
        }
    }
    return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    for (char ch : std::string("RIFF")) out.push_back(uint8_t(ch));
    // 36 is the number of header bytes that follow this size field (44 - 8).
    Put32(out, 36 + dataSize);
    for (char ch : std::string("WAVEfmt ")) out.push_back(uint8_t(ch));
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(sampleRate));
    // Byte rate is sampleRate × 2, since each mono sample takes 2 bytes; the block align below is
    // 2 for the same reason.
    Put32(out, uint32_t(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    for (char ch : std::string("data")) out.push_back(uint8_t(ch));
    Put32(out, dataSize);
    for (float s : samples) {
        // Clamps to [-1, 1] and scales by 32767, so -1 gives -32767 and 0.5 gives 16383.5, which
        // rounds to 16384.
        const int v = int(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(out, uint32_t(int16_t(v)) & 0xFFFF);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Any existing file is truncated; false is returned if opening or writing fails.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives the same empty vector as an empty file.
    if (!file) return {};
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool MakeParentFolders(const std::string& path) {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and folders that already exist
    // are not an error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return !error;
}

}  // namespace assetgen
