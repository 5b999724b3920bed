// A picture as the game reads it from its BMP file, and turned into what a sprite draws: pure
// black made transparent, resampled once to the sprite's size with a smooth filter, and with its
// colours kept at full strength where the edges fade, so that scaled edges turn transparent
// instead of dark.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct CPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // row by row, 0xAARRGGBB
};

// Opaque pure black (0xFF000000) becomes fully transparent; (1, 0, 0) stays as it is.
void ApplyBlackColorKey(CPicture& picture);

// The picture at width x height: a tent filter over premultiplied colours (widened to cover every
// source pixel when shrinking), then divided by alpha again. Fully transparent pixels take the
// colour of their visible neighbours so that a later filtered draw does not pull black into edges.
// The same size gives back the same pixels.
CPicture ResamplePicture(const CPicture& source, int width, int height);

// What a BMP file's header says about its pixels.
struct CPictureHeader {
    int width = 0;
    int height = 0;  // rows, whichever way they run
    int bitsPerPixel = 0;
};

// The largest side of a picture the game loads; its pictures are at most a screen wide.
constexpr int kMaxPictureSide = 4096;

// Judges a BMP from its first bytes (at least the 54 of the usual headers when the file has them)
// and the file's size, before any memory is set aside for its pixels: empty when it can be loaded,
// else why not. Refused are a header cut short, a side of zero or above kMaxPictureSide, and rows
// (padded to 4 bytes) that run past the end of the file. The header's figures go to `header`.
std::string CheckPictureHeader(std::span<const uint8_t> start, uint64_t fileSize, CPictureHeader* header = nullptr);

// Reads the BMP file at `path` (on disk) into `picture`, rows from the top. The header is judged
// first (CheckPictureHeader), so a damaged one sets no memory aside. Empty when read, else why not;
// `picture` is left as it was then.
std::string ReadPicture(const std::string& path, CPicture& picture);
