/*
 * Tests the picture helpers on CPicture values, which hold a width, a height and a flat vector of
 * width × height ARGB pixels. They check the black colour key, resampling to the same size, exact
 * output sizes, averaging when shrinking, alpha fading where a picture meets transparency, and
 * empty inputs.
 */
#include <gtest/gtest.h>

#include "platform/picture.h"

namespace {

CPicture Solid(int width, int height, uint32_t argb) {
    // The size is computed in size_t, so width × height is multiplied outside int range.
    return CPicture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb)};
}

TEST(Picture, OnlyOpaquePureBlackBecomesTransparent) {
    // Only an exact 0xFF000000 is keyed, and the keyed pixel becomes all zero, colour included.
    // One unit of red or blue keeps a pixel opaque and unchanged.
    CPicture picture{4, 1, {0xFF000000u, 0xFF010000u, 0xFF000001u, 0xFFFFFFFFu}};
    ApplyBlackColorKey(picture);
    EXPECT_EQ(picture.argb, (std::vector<uint32_t>{0x00000000u, 0xFF010000u, 0xFF000001u, 0xFFFFFFFFu}));
}

TEST(Picture, TheSameSizeGivesBackTheSamePixels) {
    CPicture picture{3, 2, {0xFF102030u, 0xFFFFFFFFu, 0xFF010000u, 0xFF00FF00u, 0xFFABCDEFu, 0xFF7F7F7Fu}};
    const CPicture same = ResamplePicture(picture, 3, 2);
    EXPECT_EQ(same.argb, picture.argb);
}

TEST(Picture, ResamplingGivesExactlyTheSizeAskedFor) {
    struct Case {
        int fromWidth, fromHeight, width, height;
    };
    for (const Case& c : {Case{64, 32, 255, 127}, Case{300, 200, 15, 15}, Case{1, 1, 7, 3}, Case{5, 9, 5, 1}}) {
        const CPicture result = ResamplePicture(Solid(c.fromWidth, c.fromHeight, 0xFF336699u), c.width, c.height);
        EXPECT_EQ(result.width, c.width);
        EXPECT_EQ(result.height, c.height);
        ASSERT_EQ(result.argb.size(), static_cast<size_t>(c.width) * c.height);
        // A flat colour stays flat whatever the scale.
        for (uint32_t pixel : result.argb) EXPECT_EQ(pixel, 0xFF336699u);
    }
}

TEST(Picture, ShrinkingAveragesEverySourcePixel) {
    // Alternating black and white columns shrunk to an eighth: grey, not a sampled stripe. (The
    // outermost pixels lean toward the colour repeated past the edge.)
    CPicture stripes{64, 1, {}};
    // Even columns use 0xFF000001 rather than the keyed pure black, so every source pixel is
    // opaque.
    for (int x = 0; x < 64; ++x) stripes.argb.push_back(x % 2 ? 0xFFFFFFFFu : 0xFF000001u);
    const CPicture result = ResamplePicture(stripes, 8, 1);
    // Each of the 8 outputs covers 8 source columns, half of them white. A green byte of 128 ± 12
    // shows averaging. Outputs 0 and 7 are skipped because of the edge bias noted above.
    for (int x = 1; x < 7; ++x) {
        EXPECT_NEAR(static_cast<int>(result.argb[x] >> 8 & 0xFF), 128, 12) << x;
        EXPECT_EQ(result.argb[x] >> 24, 0xFFu);
    }
}

TEST(Picture, EdgesAgainstTransparencyFadeInAlphaAndKeepTheirColour) {
    CPicture picture{2, 1, {0x00000000u, 0xFFFF0000u}};
    const CPicture result = ResamplePicture(picture, 8, 1);
    bool sawPartial = false;
    int lastInvisible = -1;
    for (int x = 0; x < 8; ++x) {
        const uint32_t alpha = result.argb[x] >> 24;
        if (alpha > 0) {
            // Every visible pixel must be pure red. The transparent black neighbour never darkens
            // its colour, only its alpha.
            EXPECT_EQ(result.argb[x] & 0xFFFFFF, 0xFF0000u) << x;
        } else {
            lastInvisible = x;
        }
        sawPartial |= alpha > 0 && alpha < 255;
    }
    EXPECT_TRUE(sawPartial);
    // An invisible pixel next to the red takes its colour, so smooth drawing does not pull in black.
    ASSERT_GE(lastInvisible, 0);
    EXPECT_EQ(result.argb[lastInvisible] & 0xFFFFFF, 0xFF0000u);
}

TEST(Picture, EmptySizesGiveAnEmptyPicture) {
    // A zero dimension in the request, or an empty source, both give no pixels at all.
    EXPECT_TRUE(ResamplePicture(Solid(4, 4, 0xFFFFFFFFu), 0, 5).argb.empty());
    EXPECT_TRUE(ResamplePicture(CPicture{}, 3, 3).argb.empty());
}

}  // namespace
