// The texture cache: one texture for a file at one size while anything holds it, the file read
// anew once nothing does.
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/paths.h"
#include "platform/sdl/graphics.h"
#include "platform/texture_cache.h"
#include "tests/support/platform/platform_fixture.h"

namespace {

constexpr const char* kName = "Graphics\\Test\\Cached.bmp";
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// Every test starts with kName written as an 8 × 8 red picture.
class TextureCacheTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        OpenWindow();
        WriteSolidPicture(kName, 8, 8, kRed);
    }
    // The name is resolved the same way the game resolves its files, then looked up by resolved
    // path and size.
    std::shared_ptr<CTexture> Load(int width, int height, const char* name = kName) {
        return cache.Load(Graphics(), Paths::Resolve(name), width, height);
    }
    // What the texture shows, copied alone onto a black frame.
    uint32_t Shown(const std::shared_ptr<CTexture>& texture) {
        // A fresh black frame means pixel (2, 2) shows only the texture, drawn untinted into the 4
        // × 4 corner.
        Graphics().BeginFrame();
        Graphics().ClearScreen(0, 0, 0, 255);
        SdlGraphics::CopyTexture(Graphics(), texture, SDL_Rect{0, 0, 4, 4}, SDL_Rect{0, 0, 4, 4}, 0xFFFFFFFF);
        const uint32_t shown = PixelAt(ReadFrame(), 2, 2);
        Graphics().EndFrame();
        return shown;
    }
    CTextureCache cache;
};

// Overwriting the file with blue does not affect a texture still held: the same pointer comes back
// still showing red. A 16 × 16 request is a separate entry, so it reads the file now on disk.
TEST_F(TextureCacheTest, AFileAtOneSizeIsReadOnceWhileItsTextureIsHeld) {
    const std::shared_ptr<CTexture> red = Load(8, 8);
    ASSERT_NE(red, nullptr);
    WriteSolidPicture(kName, 8, 8, kBlue);
    const std::shared_ptr<CTexture> again = Load(8, 8);
    EXPECT_EQ(again, red);
    EXPECT_TRUE(ColorNear(Shown(again), kRed));
    // Another size is another texture, read from the file as it is now.
    const std::shared_ptr<CTexture> larger = Load(16, 16);
    ASSERT_NE(larger, nullptr);
    EXPECT_NE(larger, red);
    EXPECT_TRUE(ColorNear(Shown(larger), kBlue));
}

// Each loaded texture is a temporary released after Shown, so the second Load reads the new blue
// file.
TEST_F(TextureCacheTest, ATextureNoLongerHeldIsReadAgain) {
    EXPECT_TRUE(ColorNear(Shown(Load(8, 8)), kRed));
    WriteSolidPicture(kName, 8, 8, kBlue);
    EXPECT_TRUE(ColorNear(Shown(Load(8, 8)), kBlue));
}

// A failed read is not remembered. Once the file exists, the same name loads.
TEST_F(TextureCacheTest, AFileThatCouldNotBeReadIsTriedAgain) {
    EXPECT_EQ(Load(8, 8, "Graphics\\Test\\Late.bmp"), nullptr);
    WriteSolidPicture("Graphics\\Test\\Late.bmp", 8, 8, kBlue);
    const std::shared_ptr<CTexture> late = Load(8, 8, "Graphics\\Test\\Late.bmp");
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(ColorNear(Shown(late), kBlue));
}

// Each side is filled in separately: 0 × 5 on an 8 × 6 file gives 8 × 5, and 12 × 0 gives 12 × 6.
TEST_F(TextureCacheTest, AZeroSideTakesThePicturesOwn) {
    WriteSolidPicture(kName, 8, 6, kRed);
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{0, 0, 8, 6}, Case{0, 5, 8, 5}, Case{12, 0, 12, 6}, Case{3, 4, 3, 4}}) {
        const std::shared_ptr<CTexture> texture = Load(c.width, c.height);
        ASSERT_NE(texture, nullptr);
        int width = 0, height = 0;
        ASSERT_EQ(SDL_QueryTexture(texture->Get(), nullptr, nullptr, &width, &height), 0) << SDL_GetError();
        EXPECT_EQ(width, c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.expectedHeight) << c.width << " x " << c.height;
    }
}

}  // namespace
