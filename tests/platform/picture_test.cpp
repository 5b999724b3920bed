#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/picture.h"
#include "tests/support/core/temp_folders.h"
#include "tests/support/platform/bmp_fixture.h"

namespace {

CPicture Solid(int width, int height, uint32_t argb) {
    return CPicture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb)};
}

TEST(Picture, OnlyOpaquePureBlackBecomesTransparent) {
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
    for (int x = 0; x < 64; ++x) stripes.argb.push_back(x % 2 ? 0xFFFFFFFFu : 0xFF000001u);
    const CPicture result = ResamplePicture(stripes, 8, 1);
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
    EXPECT_TRUE(ResamplePicture(Solid(4, 4, 0xFFFFFFFFu), 0, 5).argb.empty());
    EXPECT_TRUE(ResamplePicture(CPicture{}, 3, 3).argb.empty());
}

// Every header is judged from its first bytes and the file's size alone, before any pixel memory.
TEST(PictureHeader, DamagedHeadersAreRefusedAndGoodOnesAccepted) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    std::vector<uint8_t> truncated = BmpFile(8, 8, 24);
    truncated.resize(40);
    std::vector<uint8_t> notBmp = BmpFile(8, 8, 24);
    notBmp[0] = 'P';
    std::vector<uint8_t> pastPalette = BmpFile(8, 8, 8);
    pastPalette.resize(54 + 500);  // the palette alone needs 1024 bytes
    const Case cases[] = {
        {"24-bit", BmpFile(8, 8, 24), true},
        {"32-bit", BmpFile(3, 5, 32), true},
        {"top-down", BmpFile(8, -8, 24), true},
        {"1-bit", BmpFile(9, 3, 1), true},
        {"8-bit", BmpFile(5, 5, 8), true},
        {"4096 wide", BmpFile(4096, 1, 24), true},
        {"zero wide", BmpFile(0, 8, 24), false},
        {"zero high", BmpFile(8, 0, 24), false},
        {"negative wide", BmpFile(-8, 8, 24), false},
        {"4097 wide", BmpFile(4097, 1, 24), false},
        {"4097 high top-down", BmpFile(1, -4097, 24), false},
        {"30000 x 30000 without pixels", BmpFile(30000, 30000, 24, 0), false},
        // 24-bit rows of 5 pixels are padded from 15 to 16 bytes: 79 bytes is one short.
        {"padding past the file", BmpFile(5, 5, 24, 79), false},
        {"1-bit rows past the file", BmpFile(33, 4, 1, 31), false},
        {"pixels past the file", BmpFile(100, 100, 32, 100 * 100 * 4 - 1), false},
        {"truncated header", truncated, false},
        {"empty file", {}, false},
        {"not a BMP", notBmp, false},
        {"palette past the file", pastPalette, false},
        {"unknown depth", BmpFile(4, 4, 7), false},
    };
    for (const Case& c : cases) {
        // Only the header's bytes are handed over, as the loader reads them.
        const std::vector<uint8_t> start(c.bytes.begin(), c.bytes.begin() + std::min<size_t>(c.bytes.size(), 64));
        const std::string refusal = CheckPictureHeader(start, c.bytes.size());
        EXPECT_EQ(refusal.empty(), c.accepted) << c.what << ": " << refusal;
    }
}

TEST(PictureHeader, HeadersReportTheirSize) {
    CPictureHeader header;
    EXPECT_EQ(CheckPictureHeader(BmpFile(7, -3, 1), BmpFile(7, -3, 1).size(), &header), "");
    EXPECT_EQ(header.width, 7);
    EXPECT_EQ(header.height, 3);
    EXPECT_EQ(header.bitsPerPixel, 1);
    EXPECT_NE(CheckPictureHeader(BmpFile(30000, 30000, 24, 0), 54).find("30000 x 30000"), std::string::npos);
}

// BMP files written byte by byte into a fresh folder.
class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder();
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream file(folder + name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder + name;
    }
    std::string folder;
};

// A 2 x 2 picture, red and green above, blue and white below, as 24-bit rows of blue, green, red
// bytes padded to 8 bytes, stored bottom row first unless the height is negative.
std::vector<uint8_t> FourColours(int32_t height) {
    std::vector<uint8_t> bytes = BmpFile(2, height, 24);
    const uint8_t top[8] = {0, 0, 255, 0, 255, 0};
    const uint8_t bottom[8] = {255, 0, 0, 255, 255, 255};
    const uint8_t* firstRow = height > 0 ? bottom : top;
    const uint8_t* secondRow = height > 0 ? top : bottom;
    std::copy(firstRow, firstRow + 8, bytes.begin() + 54);
    std::copy(secondRow, secondRow + 8, bytes.begin() + 62);
    return bytes;
}

TEST_F(PictureFileTest, PixelsAreReadRowsFromTheTopWhicheverWayTheFileStoresThem) {
    for (int32_t height : {2, -2}) {
        CPicture picture;
        EXPECT_EQ(ReadPicture(Write("Four.bmp", FourColours(height)), picture), "") << "height " << height;
        EXPECT_EQ(picture.width, 2);
        EXPECT_EQ(picture.height, 2);
        EXPECT_EQ(picture.argb, (std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}))
            << "height " << height;
    }
}

TEST_F(PictureFileTest, AFileThatCannotBeReadSaysWhyAndLeavesThePictureAsItWas) {
    std::vector<uint8_t> damaged = FourColours(2);
    damaged[10] = 200;  // the pixels said to start past the end of the file
    struct Case {
        const char* what;
        std::string path;
        const char* reason;  // part of what is said, when it is known
    };
    const Case cases[] = {
        {"a missing file", folder + "Missing.bmp", ""},
        {"a header that lies", Write("Huge.bmp", BmpFile(30000, 30000, 24, 0)), "30000 x 30000"},
        {"pixels past the end", Write("Damaged.bmp", damaged), "past the end"},
        {"not a picture", Write("Text.bmp", {'B', 'M', ' ', 'n', 'o', 't'}), ""},
        {"a folder", folder, ""},
    };
    for (const Case& c : cases) {
        CPicture picture = Solid(3, 1, 0xFF123456u);
        const std::string reason = ReadPicture(c.path, picture);
        EXPECT_NE(reason, "") << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(picture.width, 3) << c.what;
        EXPECT_EQ(picture.argb, std::vector<uint32_t>(3, 0xFF123456u)) << c.what;
    }
}

}  // namespace
