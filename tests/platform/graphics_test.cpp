/*
 * Tests sprite drawing through the headless engine's graphics device. It covers the pure-black
 * colour key, vertex colour tint and alpha, vertical flipping, culling at the 800 by 600 screen
 * edges, scaling to the sprite's size with soft edges, missing and damaged pictures, pictures
 * shared by several sprites, sprite geometry, and alpha depth on 16-bit display formats. Pictures
 * are written as BMP files under the fixture's folder, then loaded by backslash game names through
 * LoadSprite. Every test begins a frame cleared to black and checks pixels read back from it with
 * ColorNear. Tests that draw several frames end each one with EndFrame before the next StartFrame.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <set>

#include "core/paths.h"
#include "tests/support/platform/bmp_fixture.h"
#include "tests/support/platform/platform_fixture.h"

namespace {

// The colours are 0xRRGGBB with no alpha byte, in the form the pixel checks compare against.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0x808080, kRed = 0xFF0000, kBlue = 0x0000FF,
                   kGreen = 0x00FF00;

class GraphicsTest : public HeadlessTest {
protected:
    // Opens the window and begins a black frame, so a test can draw at once.
    void SetUp() override {
        HeadlessTest::SetUp();
        OpenWindow();
        StartFrame(0, 0, 0);
    }
    void StartFrame(uint8_t r, uint8_t g, uint8_t b) {
        // An ASSERT inside a void helper returns only from the helper, and the calling test
        // carries on.
        ASSERT_TRUE(Graphics().BeginFrame());
        Graphics().ClearScreen(r, g, b, 255);
    }
    // The vertex colour defaults to opaque white, so the picture shows untinted.
    std::unique_ptr<CSprite> Load(float left, float top, float right, float bottom, const char* name, uint8_t r = 255,
                                  uint8_t g = 255, uint8_t b = 255, uint8_t a = 255) {
        return Graphics().LoadSprite(left, top, right, bottom, name, r, g, b, a);
    }
};

TEST_F(GraphicsTest, PureBlackIsTransparentButNearBlackIsNot) {
    // Left half pure black, right half (1, 0, 0).
    WritePicture("Graphics\\Test\\Key.bmp", 20, 20, [](int x, int) { return x < 10 ? 0x000000u : 0x010000u; });
    // A grey background shows the keyed half: where the picture is transparent, grey 128 comes
    // through.
    StartFrame(128, 128, 128);
    auto sprite = Load(100, 100, 120, 120, "Graphics\\Test\\Key.bmp");
    ASSERT_TRUE(sprite->HasPicture());
    ASSERT_TRUE(Graphics().DrawSprite(*sprite));
    const auto frame = ReadFrame();
    // x 104 falls in the pure black left half of the sprite, which starts at x 100, and x 115
    // falls in the near-black right half.
    EXPECT_TRUE(ColorNear(PixelAt(frame, 104, 110), kGrey, 1));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 115, 110), 0x010000, 1));
}

TEST_F(GraphicsTest, VertexColorIsMultipliedIntoThePicture) {
    struct Case {
        uint32_t picture;
        uint8_t r, g, b, a;
        uint32_t background;
        uint32_t expected;
    };
    // Each expected colour is the picture times the tint over 255, blended by alpha over the
    // background. For example, green at alpha 128 over blue gives green 128 and blue 127, close to
    // 0x008080.
    const Case cases[] = {
        {0xFFFFFF, 255, 255, 255, 255, kBlack, kWhite},    // plain
        {0xC86432, 255, 0, 0, 255, kBlack, 0xC80000},      // only the red channel kept
        {0xFFFFFF, 255, 255, 255, 128, kBlack, 0x808080},  // half opacity over black
        {0x00FF00, 255, 255, 255, 128, kBlue, 0x008080},   // half opacity over blue
        {0xFFFFFF, 0, 255, 255, 255, 0x202020, 0x00FFFF},  // cyan tint
        {0xFFFFFF, 255, 255, 255, 0, kRed, kRed},          // invisible
    };
    for (const Case& c : cases) {
        WriteSolidPicture("Graphics\\Test\\Tint.bmp", 16, 16, c.picture);
        // Splits the 0xRRGGBB background into the three channel arguments.
        StartFrame(c.background >> 16, (c.background >> 8) & 0xFF, c.background & 0xFF);
        auto sprite = Load(0, 0, 16, 16, "Graphics\\Test\\Tint.bmp");
        sprite->SetColor(c.r, c.g, c.b, c.a);
        Graphics().DrawSprite(*sprite);
        EXPECT_TRUE(ColorNear(PixelAt(ReadFrame(), 8, 8), c.expected))
            << "picture " << std::hex << c.picture << " tint " << +c.r << "," << +c.g << "," << +c.b << "," << +c.a;
        // Each case ends its frame so that the next StartFrame can begin another.
        Graphics().EndFrame();
    }
}

TEST_F(GraphicsTest, FlippedSpriteShowsThePictureUpsideDown) {
    // Rows 0 to 4 are red and rows 5 to 9 are blue, so an upright picture shows red on top.
    WritePicture("Graphics\\Test\\Flip.bmp", 10, 10, [](int, int y) { return y < 5 ? kRed : kBlue; });
    auto sprite = Load(50, 50, 60, 60, "Graphics\\Test\\Flip.bmp");
    struct Case {
        uint8_t upright;
        uint32_t top, bottom;
    };
    for (const Case& c : {Case{1, kRed, kBlue}, Case{0, kBlue, kRed}, Case{1, kRed, kBlue}}) {
        StartFrame(0, 0, 0);
        // A flag of 1 gives red on top. The third case checks that switching back restores the
        // first result.
        sprite->SetFlipped(c.upright);
        Graphics().DrawSprite(*sprite);
        const auto frame = ReadFrame();
        // y 51 and y 58 lie in the top and bottom halves of the sprite drawn from y 50 to y 60.
        EXPECT_TRUE(ColorNear(PixelAt(frame, 55, 51), c.top)) << "upright " << +c.upright;
        EXPECT_TRUE(ColorNear(PixelAt(frame, 55, 58), c.bottom)) << "upright " << +c.upright;
        Graphics().EndFrame();
    }
}

TEST_F(GraphicsTest, SpritesTouchingAnEdgeAreDrawnAndOnePixelFurtherAreCulled) {
    WriteSolidPicture("Graphics\\Test\\Ten.bmp", 10, 10, kWhite);
    struct Case {
        float left, top;
        bool drawn;
    };
    const Case cases[] = {
        {-10, 100, true}, {-11, 100, false},  // right edge at 0, then -1
        {800, 100, true}, {801, 100, false},  // left edge at the display width
        {100, -10, true}, {100, -11, false}, {100, 600, true}, {100, 601, false}, {-5, 300, true}, {795, 595, true},
    };
    auto sprite = Load(0, 0, 10, 10, "Graphics\\Test\\Ten.bmp");
    for (const Case& c : cases) {
        sprite->SetPosition(c.left, c.top);
        // DrawSprite returns whether the sprite was drawn, and culled sprites return false.
        EXPECT_EQ(Graphics().DrawSprite(*sprite), c.drawn) << c.left << "," << c.top;
    }
    const auto frame = ReadFrame();
    EXPECT_TRUE(ColorNear(PixelAt(frame, 2, 305), kWhite));    // the part inside of (-5, 300)
    EXPECT_TRUE(ColorNear(PixelAt(frame, 799, 599), kWhite));  // the corner of (795, 595)
    // A null sprite is not drawn and returns false.
    EXPECT_FALSE(Graphics().DrawSprite(nullptr));
}

TEST_F(GraphicsTest, PictureIsScaledToTheSpritesExactSize) {
    WriteSolidPicture("Graphics\\Test\\Small.bmp", 64, 32, kGreen);
    // The 64 by 32 picture is stretched to 255 by 127, a non-integer scale. Its pixels must reach
    // x 254 and y 126 and go no further.
    auto sprite = Load(0, 0, 255, 127, "Graphics\\Test\\Small.bmp");
    EXPECT_EQ(sprite->Right() - sprite->Left(), 255);
    Graphics().DrawSprite(*sprite);
    const auto frame = ReadFrame();
    EXPECT_TRUE(ColorNear(PixelAt(frame, 0, 0), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 254, 126), kGreen));
    // x 255 and y 127 are just past the right and bottom edges, so they stay background black.
    EXPECT_TRUE(ColorNear(PixelAt(frame, 255, 60), kBlack));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 100, 127), kBlack));
}

TEST_F(GraphicsTest, ScaledEdgesFadeInsteadOfDarkening) {
    // A red square inside a transparent (black) border, drawn twice its size over white: the edge
    // pixels blend red into white and never pull in the black of the border.
    WritePicture("Graphics\\Test\\Edge.bmp", 16, 16,
                 [](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12 ? kRed : kBlack; });
    // A white background makes any darkening from the black border show in the red channel.
    StartFrame(255, 255, 255);
    auto sprite = Load(0, 0, 32, 32, "Graphics\\Test\\Edge.bmp");
    Graphics().DrawSprite(*sprite);
    const auto frame = ReadFrame();
    int blended = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint32_t p = PixelAt(frame, x, y);
            // Red must stay at 250 or more everywhere, because both the white background and the
            // red square have full red.
            EXPECT_GE(p >> 16 & 0xFF, 250u) << x << "," << y;
            // A blue byte between 10 and 245 marks a pixel that is partly red and partly white.
            if ((p & 0xFF) > 10 && (p & 0xFF) < 245) ++blended;
        }
    }
    EXPECT_GT(blended, 8);  // the edge is soft, not a hard step
    // The centre at 16,16 lies well inside the scaled square, which runs from 8 to 24.
    EXPECT_TRUE(ColorNear(PixelAt(frame, 16, 16), kRed));
}

TEST_F(GraphicsTest, MissingPictureIsLoggedAndTheSpriteStillWorks) {
    // first and second load the same missing file, and third loads a damaged one, so three load
    // failures are expected in the log.
    auto first = Load(10, 10, 30, 30, "Graphics\\Test\\Nothing.bmp", 0, 0, 255, 255);
    auto second = Load(0, 0, 5, 5, "Graphics\\Test\\Nothing.bmp");
    WriteSolidPicture("Graphics\\Test\\Broken.bmp", 4, 4, kWhite);
    {
        // Overwrites the valid BMP with text that starts like a BMP but is not one.
        std::ofstream damaged(folder + "Graphics/Test/Broken.bmp", std::ios::binary | std::ios::trunc);
        damaged << "BM not really a picture";
    }
    auto third = Load(0, 0, 5, 5, "Graphics\\Test\\Broken.bmp");
    EXPECT_FALSE(first->HasPicture());
    EXPECT_FALSE(third->HasPicture());
    first->SetPosition(100, 200);
    EXPECT_EQ(first->Left(), 100);
    // The sprite keeps its 20 by 20 size when moved: bottom is 200 + 20 = 220.
    EXPECT_EQ(first->Bottom(), 220);
    EXPECT_TRUE(Graphics().DrawSprite(*first));
    // With no picture the quad shows its vertex colour.
    EXPECT_TRUE(ColorNear(PixelAt(ReadFrame(), 110, 210), kBlue));
    const std::string log = ReadWorkingFile("CDirectGraphics8 Log.txt");
    EXPECT_NE(log.find("Obtained screen mode!\nAvailable video memory amount: "), std::string::npos);
    // The failures follow the startup lines and are written back to back with no separator.
    EXPECT_NE(log.find("\nFAIL TO LOAD TEXTUREFAIL TO LOAD TEXTUREFAIL TO LOAD TEXTURE"), std::string::npos) << log;
}

long PeakResidentKilobytes() {
    rusage usage{};
    // ru_maxrss is the process's peak resident size in kilobytes, so it never goes down during the
    // run.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Restarting one character past each match also counts overlapping matches.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A header that lies about its pixels is refused from the header alone: the game neither sets
// memory aside for 30000 x 30000 pixels nor loads a picture wider than any screen.
TEST_F(GraphicsTest, DamagedPictureHeadersAreRefusedWithoutALargeAllocation) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
    };
    // Truncated cuts a valid 8 by 8 file to 30 bytes, shorter than the 54 bytes of BMP file and
    // info headers.
    std::vector<uint8_t> truncated = BmpFile(8, 8, 24);
    truncated.resize(30);
    std::vector<uint8_t> oneBit = BmpFile(16, 4, 1);
    // OneBit is a 16 by 4 one-bit picture whose last 16 bytes, enough for 4 rows each padded to 4
    // bytes, are set to 0xFF.
    for (size_t i = oneBit.size() - 16; i < oneBit.size(); ++i) oneBit[i] = 0xFF;
    // Huge must be refused before any 30000 × 30000 buffer is made. TopDown, with its negative
    // height, and OneBit are unusual but valid, and they load.
    const Case cases[] = {
        {"Zero", BmpFile(0, 8, 24), false},
        {"Wide", BmpFile(4097, 1, 24), false},
        {"Huge", BmpFile(30000, 30000, 24, 0), false},
        {"Past", BmpFile(64, 64, 24, 64 * 64 * 3 - 1), false},
        {"Truncated", truncated, false},
        {"TopDown", BmpFile(8, -8, 24, -1), true},
        {"OneBit", oneBit, true},
    };
    const long peakBefore = PeakResidentKilobytes();
    // The count starts from what earlier tests in the process already logged, so each case must
    // add exactly one line if refused and none if loaded.
    size_t refused = Count(ReadWorkingFile("CDirectGraphics8 Log.txt"), "FAIL TO LOAD TEXTURE");
    for (const Case& c : cases) {
        const std::string path = folder + "Graphics/Test/" + c.name + ".bmp";
        ASSERT_TRUE(Paths::CreateParentFolders(path));
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        const std::string name = std::string("Graphics\\Test\\") + c.name + ".bmp";
        auto sprite = Load(0, 0, 20, 20, name.c_str());
        EXPECT_EQ(sprite->HasPicture(), c.loads) << c.name;
        refused += c.loads ? 0 : 1;
        // Reading the whole log again after each load ties every failure line to its own case.
        EXPECT_EQ(Count(ReadWorkingFile("CDirectGraphics8 Log.txt"), "FAIL TO LOAD TEXTURE"), refused) << c.name;
    }
    // The 30000 x 30000 picture alone would take gigabytes.
    EXPECT_LT(PeakResidentKilobytes() - peakBefore, 64 * 1024);
}

TEST_F(GraphicsTest, ASharedPictureOutlivesTheFirstSpriteThatLoadedIt) {
    WriteSolidPicture("Graphics\\Test\\Shared.bmp", 8, 8, 0xFFFF00);
    auto first = Load(0, 0, 8, 8, "Graphics\\Test\\Shared.bmp");
    auto second = Load(20, 20, 28, 28, "Graphics\\Test\\Shared.bmp", 255, 0, 0, 255);
    // Resetting first, the sprite that loaded the picture, must not free the picture that second
    // still draws, and third must still find it.
    first.reset();
    auto third = Load(40, 40, 48, 48, "Graphics\\Test\\Shared.bmp");
    Graphics().DrawSprite(*second);
    Graphics().DrawSprite(*third);
    const auto frame = ReadFrame();
    EXPECT_TRUE(ColorNear(PixelAt(frame, 24, 24), kRed));      // yellow with a red tint
    EXPECT_TRUE(ColorNear(PixelAt(frame, 44, 44), 0xFFFF00));  // each sprite keeps its own colour
}

TEST_F(GraphicsTest, PositionAndEdgesMoveTheRectangle) {
    // Copies the sprite out of the unique_ptr. Its picture file does not exist, which does not
    // affect the geometry checked here.
    CSprite sprite = *Load(10, 20, 40, 60, "Graphics\\Test\\Nothing.bmp");
    // SetPosition moves the top-left corner and keeps the 30 by 40 size, so 100,200 becomes
    // 100,200 to 130,240.
    sprite.SetPosition(100, 200);
    EXPECT_EQ(std::make_tuple(sprite.Left(), sprite.Top(), sprite.Right(), sprite.Bottom()),
              std::make_tuple(100.0f, 200.0f, 130.0f, 240.0f));
    // The four arguments are added to left, top, right and bottom: 100 - 1, 200 + 2, 130 + 3 and
    // 240 - 4.
    sprite.AdjustEdges(-1, 2, 3, -4);
    EXPECT_EQ(std::make_tuple(sprite.Left(), sprite.Top(), sprite.Right(), sprite.Bottom()),
              std::make_tuple(99.0f, 202.0f, 133.0f, 236.0f));
    sprite.SetPosition(0, 0);  // keeps the adjusted size
    // The adjusted size is 34 by 34, from 133 - 99 and 236 - 202.
    EXPECT_EQ(std::make_tuple(sprite.Right(), sprite.Bottom()), std::make_tuple(34.0f, 34.0f));
}

// The distinct brightness levels of a soft white-to-transparent ramp drawn over black: they are the
// picture's alpha levels.
std::set<int> RampLevels(const std::vector<uint32_t>& frame) {
    std::set<int> levels;
    // Row 4 of the 64 by 8 sprite. Over black, the blue byte of the white picture equals the alpha
    // drawn.
    for (int x = 0; x < 64; ++x) levels.insert(static_cast<int>(PixelAt(frame, x, 4) & 0xFF));
    return levels;
}

TEST_F(GraphicsTest, SixteenBitDisplaysReduceTheAlphaOfPictures) {
    // The black left half is keyed transparent and the right half is white. Stretched from 8 to 64
    // pixels, this gives a soft alpha ramp.
    WritePicture("Graphics\\Test\\Ramp.bmp", 8, 1, [](int x, int) { return x < 4 ? kBlack : kWhite; });
    struct Case {
        uint32_t format;
        int step;  // alpha levels are multiples of this (within rounding)
    };
    // Full 8-bit alpha gives many levels. A step of 17 means the 16 levels of a 4-bit alpha (255 /
    // 15), and a step of 255 allows only 0 and 255.
    for (const Case& c : {Case{kFormatA8R8G8B8, 1}, Case{kFormatR5G6B5, 17}, Case{kFormatX1R5G5B5, 255}}) {
        // Each case switches to an 800 by 600 full-screen mode in its format before its frame
        // begins.
        ASSERT_TRUE(Graphics().CreateFullScreenDisplayMode(0, 800, 600, c.format));
        StartFrame(0, 0, 0);
        auto sprite = Load(0, 0, 64, 8, "Graphics\\Test\\Ramp.bmp");
        Graphics().DrawSprite(*sprite);
        const std::set<int> levels = RampLevels(ReadFrame());
        EXPECT_GE(levels.size(), 2u);
        if (c.step == 1) {
            EXPECT_GT(levels.size(), 6u);
        }
        for (int level : levels) {
            // A level within 2 of a multiple of the step passes, to allow for rounding. With step
            // 17, 34 and 35 pass but 42 does not, and with step 1 every level passes.
            const int off = level % c.step;
            EXPECT_TRUE(off <= 2 || off >= c.step - 2) << "format " << c.format << " level " << level;
        }
        Graphics().EndFrame();
    }
}

}  // namespace
