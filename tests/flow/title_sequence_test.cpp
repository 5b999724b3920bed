// The title sequence's timeline: the cross picture and its fade, the logo points, the sword frames
// and the incoming sound.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/file_warning.h"
#include "core/paths.h"
#include "core/tick.h"
#include "screens/title_sequence.h"
#include "tests/support/screens/screens_fixture.h"

namespace {

constexpr int32_t kCrossMiddleX = 272 + 128, kCrossMiddleY = 172 + 128;
constexpr int32_t kSwordX = 125 + 20, kSwordY = 300 + 20;

// Sword frame n (0..9) is a solid picture whose red channel is 20 * (n + 1).
uint32_t SwordColour(int frame) { return static_cast<uint32_t>(20 * (frame + 1)) << 16 | 0x0040FF; }

// A logo file of 128 x 512 pixels, 3 bytes each, with the given pixels set.
struct LogoPixel {
    int row, column;
    uint8_t bytes[3];
};
std::vector<char> LogoBytes(std::initializer_list<LogoPixel> pixels) {
    std::vector<char> bytes(128 * 512 * 3, 0);
    for (const LogoPixel& p : pixels) {
        for (int i = 0; i < 3; ++i)
            bytes[static_cast<size_t>((p.row * 512 + p.column) * 3 + i)] = static_cast<char>(p.bytes[i]);
    }
    return bytes;
}

class TitleTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        OpenWindow();
        WriteSolidPicture("Graphics\\Title\\Xing.bmp", 255, 255, 0xFFFFFF);
        WriteSolidPicture("Graphics\\Title\\Pixel.bmp", 1, 1, 0xFFFFFF);
        for (int n = 1; n <= 10; ++n) {
            WriteSolidPicture("Graphics\\Title\\Sword" + std::to_string(n) + ".bmp", 511, 127, SwordColour(n - 1));
        }
        WriteSound("Sounds\\Incoming.wav");
        // Drawn at (107, 203) and (611, 250); the third has a zero second byte and stays undrawn.
        WriteLogo(LogoBytes({{3, 7, {200, 0, 0}}, {50, 511, {1, 1, 1}}, {60, 20, {0, 90, 90}}}));
        start = Tick::Now();
    }
    void TearDown() override {
        title.reset();  // its sound goes before the audio device
        ScreensTest::TearDown();
    }

    void WriteLogo(const std::vector<char>& bytes) {
        std::ofstream file(Paths::Resolve("Graphics\\Title\\Quillfen"), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void LoadTitle() {
        title = std::make_unique<CTitleSequence>(run.title);
        title->Load(&Graphics(), Engine().audio.get());
    }
    // One title frame at `at` ms after the first, on a black screen.
    std::vector<uint32_t> RenderAt(uint32_t at) {
        Tick::Set(start + at);
        Graphics().BeginFrame();
        Graphics().ClearScreen(0, 0, 0, 255);
        title->Render(&Graphics());
        return ReadFrame();
    }
    bool IncomingPlaying() { return PlayingCount(title->IncomingSound()) > 0; }

    uint32_t start = 0;
    std::unique_ptr<CTitleSequence> title;
};

uint32_t Grey(int level) { return static_cast<uint32_t>(level) * 0x010101; }

TEST_F(TitleTest, CrossIsOpaqueUntilItsLastSecondThenFadesOneStepAFrameAtMostEvery25Milliseconds) {
    LoadTitle();
    struct Case {
        uint32_t at;
        int alpha;
    };
    const Case cases[] = {
        {0, 255},    {1500, 255},  // 1000 ms or more before the end: opaque
        {1501, 255},               // the fade starts; its first step is 25 ms away
        {1526, 255}, {1527, 245},  // a step only once 25 ms have passed
        {1530, 245}, {2000, 235},  // one step per frame however long the frame took
        {2025, 235}, {2026, 225},
    };
    for (const Case& c : cases) {
        const auto frame = RenderAt(c.at);
        EXPECT_TRUE(ColorNear(PixelAt(frame, kCrossMiddleX, kCrossMiddleY), Grey(c.alpha), 2)) << c.at;
    }
    const auto frame = RenderAt(2100);
    EXPECT_TRUE(ColorNear(PixelAt(frame, 272, 172), Grey(215), 2));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 526, 426), Grey(215), 2));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 271, 300), 0));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 527, 300), 0));
    EXPECT_FALSE(IncomingPlaying());
}

TEST_F(TitleTest, FadedCrossStaysFaintlyVisibleUntilPhaseTwo) {
    LoadTitle();
    RenderAt(0);
    RenderAt(1501);
    // A frame every 26 ms steps the alpha each frame: 255, 245, ..., 5, then below 0 shown as 10.
    int alpha = 255;
    for (uint32_t at = 1527; at < 2500; at += 26) {
        alpha -= 10;
        const int shown = alpha > 0 ? alpha : 10;
        const auto frame = RenderAt(at);
        ASSERT_TRUE(ColorNear(PixelAt(frame, kCrossMiddleX, kCrossMiddleY), Grey(shown), 2)) << at;
    }
    EXPECT_LT(alpha, -50);
    EXPECT_EQ(run.title.fadeAlpha, alpha);
}

TEST_F(TitleTest, LogoAndSwordFollowAt2500MillisecondsWithTheIncomingSound) {
    LoadTitle();
    auto frame = RenderAt(0);
    frame = RenderAt(2499);
    EXPECT_FALSE(IncomingPlaying());
    EXPECT_TRUE(ColorNear(PixelAt(frame, 107, 203), 0));
    EXPECT_TRUE(ColorNear(PixelAt(frame, kSwordX, kSwordY), 0));

    frame = RenderAt(2500);
    EXPECT_TRUE(IncomingPlaying());
    EXPECT_TRUE(ColorNear(PixelAt(frame, 107, 203), 0xFFFFFF));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 611, 250), 0xFFFFFF));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 120, 260), 0)) << "second byte 0: not drawn";
    EXPECT_TRUE(ColorNear(PixelAt(frame, kCrossMiddleX, 250), 0)) << "the cross is gone";
    EXPECT_TRUE(ColorNear(PixelAt(frame, kSwordX, kSwordY), SwordColour(0)));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 125, 300), SwordColour(0)));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 124, 300), 0));

    // Frame 0 holds for a second, then one frame every 100 ms (strictly after each deadline),
    // and the last frame stays.
    struct Case {
        uint32_t at;
        int frame;
    };
    const Case cases[] = {{3000, 0}, {3500, 0}, {3501, 1}, {3601, 1}, {3602, 2}, {3703, 3}, {3804, 4},
                          {3905, 5}, {4006, 6}, {4107, 7}, {4208, 8}, {4309, 9}, {4410, 9}, {5999, 9}};
    for (const Case& c : cases) {
        frame = RenderAt(c.at);
        EXPECT_EQ(title->FrameIndex(), c.frame) << c.at;
        EXPECT_TRUE(ColorNear(PixelAt(frame, kSwordX, kSwordY), SwordColour(c.frame))) << c.at;
    }
    EXPECT_EQ(PlayingCount(title->IncomingSound()), 1);  // started once
}

TEST_F(TitleTest, MissingZeroOrShortLogoDrawsOnlyThePointsItHas) {
    struct Case {
        const char* what;
        std::vector<char> bytes;  // empty: no file
        int points;
        std::string told;  // on stderr, after the file's name; empty: nothing
    };
    const Case cases[] = {
        {"missing", {}, 0, "is missing"},
        {"all zero", LogoBytes({}), 0, ""},
        // (0, 0) and (0, 1); the rest reads as 0
        {"short", {7, 0, 0, 9, 0}, 2, "cut short: 5 of the title logo's 196608 bytes"},
    };
    const std::string logoPath = Paths::Resolve("Graphics\\Title\\Quillfen");
    for (const Case& c : cases) {
        std::remove(logoPath.c_str());
        if (!c.bytes.empty()) WriteLogo(c.bytes);
        run.title = {};  // each case plays the title of a run of its own
        ForgetFileWarnings();
        testing::internal::CaptureStderr();
        LoadTitle();
        // Read when the title is made and again when it loads, but told once.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.told.empty() ? "" : "Corvane Chess: " + logoPath + ": " + c.told + "\n")
            << c.what;
        EXPECT_EQ(title->LogoPointCount(), c.points) << c.what;
        RenderAt(0);
        const auto frame = RenderAt(2600);
        int lit = 0;
        for (int y = 200; y < 300; ++y) {
            for (int x = 100; x < 612; ++x) lit += IsBright(PixelAt(frame, x, y));
        }
        EXPECT_EQ(lit, c.points) << c.what;
        EXPECT_TRUE(IncomingPlaying()) << c.what;
        EXPECT_TRUE(ColorNear(PixelAt(frame, kSwordX, kSwordY), SwordColour(0))) << c.what;
        title.reset();
    }
}

TEST_F(TitleTest, UnloadReleasesPicturesAndSound) {
    LoadTitle();
    ASSERT_NE(title->CrossSprite(), nullptr);
    title->Unload();
    EXPECT_EQ(title->CrossSprite(), nullptr);
    EXPECT_EQ(title->IncomingSound(), nullptr);
    RenderAt(0);  // nothing left to draw, and no crash
    RenderAt(2600);
}

}  // namespace
