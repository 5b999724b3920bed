// Turns a picture as read from its file into what a sprite draws: pure black made transparent,
// resampled once to the sprite's size with a smooth filter, and with its colours kept at full
// strength where the edges fade, so that scaled edges turn transparent instead of dark.
#pragma once

#include <cstdint>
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
