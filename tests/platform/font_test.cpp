/*
 * Tests CFont through the engine of the headless fixture with an open window. It checks the chosen
 * face and its metrics, where text lands and in what colour, alpha blending, length limits and
 * line breaks, the cache of rendered lines, the recording of draw calls, and the stderr messages
 * when no usable face exists. Each test starts with a begun frame cleared to opaque black. Drawing
 * tests read the frame back and treat any pixel whose RGB is not zero as ink.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/platform/platform_fixture.h"

namespace {

class FontTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        OpenWindow();
        // Every test needs a face, so a fatal failure here stops the test before its body runs,
        // with a message naming what to install.
        ASSERT_TRUE(Engine().font->HasFace()) << "no handwriting face installed (fonts-urw-base35)";
        Graphics().BeginFrame();
        Graphics().ClearScreen(0, 0, 0, 255);
    }
    CFont& Font() { return *Engine().font; }
    // The bounding box of the pixels brighter than black.
    CRect InkBox(const std::vector<uint32_t>& frame) {
        // Starts inverted, with left 800 and right -1, so the first lit pixel sets every edge. A
        // frame with no ink comes back unchanged, with right below left.
        CRect box{800, 600, -1, -1};
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                // Alpha is masked off, so only the RGB bytes decide whether a pixel is ink.
                if ((PixelAt(frame, x, y) & 0xFFFFFF) == 0) continue;
                box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                box.right = std::max(box.right, x), box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }
};

TEST_F(FontTest, TheFaceIsAHandwritingOneTwentyFourPixelsHighAndAboutTenWide) {
    EXPECT_NE(Font().FacePath().find("Z003"), std::string::npos) << Font().FacePath();
    EXPECT_EQ(Font().LineHeight(), 24);
    // The average is taken over the 26 lowercase letters, so a total width of 260 pixels gives
    // exactly 10.
    const double average = Font().TextWidth("abcdefghijklmnopqrstuvwxyz") / 26.0;
    EXPECT_NEAR(average, 10.0, 1.0);
}

TEST_F(FontTest, TextIsDrawnFromTheTopLeftInItsColourAndClipped) {
    // A length of -1 draws the whole string. The rectangle is 80 pixels wide, narrower than the
    // label, so clipping shows. The colour is ARGB, and 0xFFFFFF00 is opaque yellow.
    Font().DrawTextA("Mouse Sensitivity", -1, CRect{100, 200, 180, 230}, 0, 0xFFFFFF00);
    const auto frame = ReadFrame();
    const CRect ink = InkBox(frame);
    // The ranges let ink begin a few pixels inside the rectangle's top-left corner.
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.left, 106);
    EXPECT_GE(ink.top, 200);
    EXPECT_LE(ink.top, 212);
    // Clipped: the long label stops at the rectangle's right edge.
    EXPECT_LE(ink.right, 179);
    EXPECT_GE(ink.right, 170);
    EXPECT_LE(ink.bottom, 229);
    int yellow = 0;
    for (int y = 200; y < 230; ++y) {
        for (int x = 100; x < 180; ++x) {
            const uint32_t p = PixelAt(frame, x, y) & 0xFFFFFF;
            if (p == 0) continue;
            EXPECT_TRUE(ColorNear(p, 0xFFFF00)) << x << "," << y;
            ++yellow;
        }
    }
    // Every lit pixel inside the rectangle must be near yellow, and more than 50 must be lit.
    EXPECT_GT(yellow, 50);
}

TEST_F(FontTest, AlphaOfTheColourBlendsTheText) {
    Graphics().ClearScreen(0, 0, 255, 255);
    // Red at alpha 128 over the blue background is expected as 0x80007F: red 255 × 128/255 = 128
    // and blue 255 × 127/255 = 127. Untouched blue pixels are skipped.
    Font().DrawTextA("WWWW", -1, CRect{0, 0, 200, 50}, 0, 0x80FF0000);
    const auto frame = ReadFrame();
    int blended = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = PixelAt(frame, x, y);
            if ((p & 0xFFFFFF) == 0x0000FF) continue;
            EXPECT_TRUE(ColorNear(p, 0x80007F, 4)) << x << "," << y;
            ++blended;
        }
    }
    EXPECT_GT(blended, 30);
}

TEST_F(FontTest, LengthAndLineBreaksAreHonoured) {
    // A length of 1 limits drawing to "A", so the line break and the second line are never
    // reached.
    Font().DrawTextA("AB\nCD", 1, CRect{0, 0, 400, 100}, 0, 0xFFFFFFFF);
    const CRect onlyA = InkBox(ReadFrame());
    Graphics().ClearScreen(0, 0, 0, 255);
    const int height = Font().DrawTextA("AB\nCD", -1, CRect{0, 0, 400, 100}, 0, 0xFFFFFFFF);
    const CRect both = InkBox(ReadFrame());
    // The return value is the height drawn: two lines of 24 give 48, and an empty string still
    // returns one line's 24.
    EXPECT_EQ(height, 48);
    EXPECT_GT(both.bottom, 30);  // a second line
    EXPECT_LT(onlyA.bottom, 24);
    EXPECT_LT(onlyA.right, both.right);
    EXPECT_EQ(Font().DrawTextA("", -1, CRect{0, 0, 400, 100}, 0, 0xFFFFFFFF), 24);
}

TEST_F(FontTest, ALabelDrawnEveryFrameIsRenderedOnce) {
    for (int frame = 0; frame < 50; ++frame)
        Font().DrawTextA("Player One's Turn", -1, CRect{25, 560, 300, 600}, 0, 0xFFFFFF00);
    // Fifty draws of the same text, rectangle and colour leave a single cached line.
    EXPECT_EQ(Font().CachedLineCount(), 1u);
    for (int n = 0; n < 300; ++n) Font().DrawTextA(std::to_string(n).c_str(), -1, CRect{0, 0, 100, 30}, 0, 0xFFFFFFFF);
    // 300 distinct numbers overflow the cache, which stays capped at kCacheSize.
    EXPECT_EQ(Font().CachedLineCount(), CFont::kCacheSize);
}

TEST_F(FontTest, ARecordKeepsEveryDrawAsAskedForOnlyWhileItIsGiven) {
    std::vector<CDrawnText> drawn;
    Font().DrawTextA("before", -1, CRect{0, 0, 100, 30}, 0, 0xFFFFFFFF);
    // Recording starts here. The "before" draw is not in the list, and neither is "after", drawn
    // once nullptr switches recording off.
    Font().RecordDrawnTexts(&drawn);
    // The length cuts the text; the format and the alpha of the colour are kept as given.
    EXPECT_EQ(Font().DrawTextA("AB\nCD", 1, CRect{10, 20, 400, 100}, 0, 0x80FF0000), 24);
    EXPECT_EQ(Font().DrawTextA("Name:\nAnn", -1, CRect{310, 50, 373, 95}, 7, 0xFFFFFF00), 48);
    // A null text draws nothing, returns 0 and is left out of the record.
    EXPECT_EQ(Font().DrawTextA(nullptr, -1, CRect{0, 0, 100, 30}, 0, 0xFFFFFFFF), 0);
    Font().RecordDrawnTexts(nullptr);
    Font().DrawTextA("after", -1, CRect{0, 0, 100, 30}, 0, 0xFFFFFFFF);
    const std::vector<CDrawnText> expected{{"A", CRect{10, 20, 400, 100}, 0, 0x80FF0000},
                                           {"Name:\nAnn", CRect{310, 50, 373, 95}, 7, 0xFFFFFF00}};
    EXPECT_EQ(drawn, expected);
    // Recording does not stop the drawing: the label's second line is on the frame.
    const auto frame = ReadFrame();
    int lit = 0;
    // Rows 74 to 94 lie below the first 24-pixel line, which starts at y 50, so ink there belongs
    // to the second line.
    for (int y = 74; y < 95; ++y)
        for (int x = 310; x < 373; ++x) lit += (PixelAt(frame, x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 10);
}

// Without its font every text of the game disappears, so a font that cannot be used is told once
// on stderr; the face the system finds is used quietly.
TEST_F(FontTest, AMissingOrUnreadableFontIsToldOnStderr) {
    struct Case {
        const char* what;
        std::string file;
        std::string told;  // empty: nothing
    };
    {
        std::ofstream broken(folder + "Broken.ttf", std::ios::binary);
        // The file has a .ttf name, but its content is plain text.
        broken << "this is no font, only words";
    }
    const Case cases[] = {
        {"the system's face", Font().FacePath(), ""},
        {"missing", folder + "Missing.ttf", "Corvane Chess: " + folder + "Missing.ttf: is missing\n"},
        {"unreadable", folder + "Broken.ttf", "Corvane Chess: " + folder + "Broken.ttf: cannot be read as a font\n"},
    };
    for (const Case& c : cases) {
        CFontDescription description;
        description.faceFile = c.file;
        testing::internal::CaptureStderr();
        // Each CFont gets a description with only faceFile set. The message is expected while it
        // is constructed.
        CFont font(Graphics(), description);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told) << c.what;
        // A face exists exactly when nothing was told.
        EXPECT_EQ(font.HasFace(), c.told.empty()) << c.what;
    }
}

TEST_F(FontTest, NoFaceOnTheSystemIsToldOnStderr) {
    const std::string config = folder + "fonts.conf";
    {
        std::ofstream file(config);
        // An empty fontconfig configuration leaves no fonts to find.
        file << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    }
    const char* before = std::getenv("FONTCONFIG_FILE");
    // The earlier FONTCONFIG_FILE is saved so it can be put back below, or unset if there was
    // none, and later tests find the system fonts again.
    const std::string saved = before ? before : "";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    testing::internal::CaptureStderr();
    // Built without a description, so the face must be found on the system, which now has none.
    std::unique_ptr<CFont> font = std::make_unique<CFont>(Graphics());
    const std::string told = testing::internal::GetCapturedStderr();
    if (before) {
        setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    } else {
        unsetenv("FONTCONFIG_FILE");
    }
    EXPECT_FALSE(font->HasFace());
    EXPECT_EQ(told, "Corvane Chess: font \"Lucida Handwriting\": none found on this system; texts will not be drawn\n");
}

}  // namespace
