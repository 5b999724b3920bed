// The draw list: which frames it lets the device leave unsent, how long it holds their pictures,
// and what it sends to the renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/draw_list.h"

namespace {

std::shared_ptr<CTexture> Picture() { return std::make_shared<CTexture>(nullptr, std::weak_ptr<const void>{}); }

// A quad as a sprite records it: corners clockwise from the top-left; a texture top of 1 draws
// the picture upside down.
void AddQuad(CDrawList& list, std::shared_ptr<CTexture> picture, SDL_FRect rect, SDL_Color color, float vTop = 0) {
    const float vBottom = 1 - vTop;
    const float right = rect.x + rect.w, bottom = rect.y + rect.h;
    const SDL_Vertex corners[4] = {{{rect.x, rect.y}, color, {0, vTop}},
                                   {{right, rect.y}, color, {1, vTop}},
                                   {{right, bottom}, color, {1, vBottom}},
                                   {{rect.x, bottom}, color, {0, vBottom}}};
    list.AddQuad(std::move(picture), color, corners);
}

// A frame of a clear, a sprite and a line of text; each case of the test changes one thing.
struct Draws {
    SDL_Color clear{0, 0, 0, 255};
    SDL_FRect sprite{10, 10, 32, 32};
    float spriteTextureTop = 0;
    SDL_Color spriteColor{255, 255, 255, 180};
    int spritePicture = 0;
    SDL_Rect textSource{0, 0, 40, 12};
    SDL_Rect textTarget{5, 5, 40, 12};
    bool text = true;
    bool textFirst = false;
};

void Record(CDrawList& list, const Draws& draws) {
    static const std::shared_ptr<CTexture> pictures[2] = {Picture(), Picture()};
    static const std::shared_ptr<CTexture> line = Picture();
    list.AddClear(draws.clear);
    auto text = [&] {
        if (draws.text) list.AddCopy(line, draws.textSource, draws.textTarget, {255, 255, 255, 255});
    };
    if (draws.textFirst) text();
    AddQuad(list, pictures[draws.spritePicture], draws.sprite, draws.spriteColor, draws.spriteTextureTop);
    if (!draws.textFirst) text();
}

// Records the frame and finishes it, presented unless unchanged; whether it was unchanged.
bool Frame(CDrawList& list, const Draws& draws = {}) {
    Record(list, draws);
    const bool unchanged = list.IsUnchanged();
    list.FinishFrame(!unchanged);
    return unchanged;
}

TEST(DrawList, OnlyAFrameRepeatingTheKeptOneDrawForDrawIsUnchanged) {
    struct Case {
        const char* what;
        Draws draws;
        bool unchanged;
    };
    const Case cases[] = {
        {"the same draws", {}, true},
        {"the clear's colour", {.clear = {0, 0, 1, 255}}, false},
        {"the sprite moved one pixel", {.sprite = {11, 10, 32, 32}}, false},
        {"the sprite one pixel wider", {.sprite = {10, 10, 33, 32}}, false},
        {"the sprite upside down", {.spriteTextureTop = 1}, false},
        {"the sprite's alpha", {.spriteColor = {255, 255, 255, 181}}, false},
        {"the sprite's tint", {.spriteColor = {255, 254, 255, 180}}, false},
        {"another picture", {.spritePicture = 1}, false},
        {"the text from another part of its texture", {.textSource = {0, 12, 40, 12}}, false},
        {"the text one pixel lower", {.textTarget = {5, 6, 40, 12}}, false},
        {"the text left out", {.text = false}, false},
        {"the same draws in another order", {.textFirst = true}, false},
    };
    for (const Case& c : cases) {
        CDrawList list;
        list.SetSkipUnchanged(true);
        ASSERT_FALSE(Frame(list)) << "the first frame after switching on";
        Record(list, c.draws);
        EXPECT_EQ(list.IsUnchanged(), c.unchanged) << c.what;
    }
}

TEST(DrawList, FramesAreLeftUnsentOnlyWhileSkippingAndNoRedrawIsAsked) {
    CDrawList list;
    EXPECT_FALSE(Frame(list)) << "skipping off";
    EXPECT_FALSE(Frame(list)) << "skipping off, the same draws again";
    list.SetSkipUnchanged(true);
    EXPECT_FALSE(Frame(list)) << "the first frame after switching on";
    EXPECT_TRUE(Frame(list));
    list.RedrawNext();
    EXPECT_FALSE(Frame(list)) << "a redraw asked for";
    EXPECT_TRUE(Frame(list)) << "the redraw is for one frame only";
    list.Clear();
    EXPECT_FALSE(Frame(list)) << "the renderer went, and with it what the kept frame drew";
    EXPECT_TRUE(Frame(list));
    list.SetSkipUnchanged(false);
    EXPECT_FALSE(Frame(list)) << "skipping switched off";
    EXPECT_FALSE(Frame(list));
}

// Holding a frame's pictures past the frame keeps them in memory: only the comparison needs them.
TEST(DrawList, OnlyTheKeptFrameHoldsOnToItsPictures) {
    for (bool skipping : {false, true}) {
        CDrawList list;
        list.SetSkipUnchanged(skipping);
        std::weak_ptr<CTexture> watched;
        {
            std::shared_ptr<CTexture> picture = Picture();
            watched = picture;
            AddQuad(list, picture, {0, 0, 8, 8}, {255, 255, 255, 255});
        }
        list.FinishFrame(true);
        EXPECT_EQ(watched.expired(), !skipping) << "skipping " << skipping;
        list.AddClear({0, 0, 0, 255});
        list.FinishFrame(true);  // another frame presented takes the kept one's place
        EXPECT_TRUE(watched.expired()) << "skipping " << skipping;
    }
}

// The software renderer drawing straight into a surface, so the test can look at what was sent.
class DrawListIssueTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    uint32_t Pixel(int x, int y) {
        SDL_RenderFlush(renderer);
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    CLogFile log;  // not opened: nothing here is refused
};

// A frame read back is sent before it ends; the rest of it follows at the end, and what was sent
// is not sent again.
TEST_F(DrawListIssueTest, OnlyDrawsNotYetSentAreSentAndAPartlySentFrameIsNotUnchanged) {
    CDrawList list;
    list.SetSkipUnchanged(true);
    list.AddClear({255, 0, 0, 255});
    list.FinishFrame(true);
    list.AddClear({255, 0, 0, 255});
    ASSERT_TRUE(list.IsUnchanged());
    list.Issue(renderer, log);
    EXPECT_EQ(Pixel(1, 1), 0xFF0000u);
    EXPECT_FALSE(list.IsUnchanged()) << "part of the frame has reached the renderer";
    SDL_FillRect(surface, nullptr, 0xFF00FF00u);
    AddQuad(list, nullptr, {4, 4, 4, 4}, {0, 0, 255, 255});
    list.Issue(renderer, log);
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(Pixel(1, 1), 0x00FF00u) << "the clear was sent again";
}

}  // namespace
