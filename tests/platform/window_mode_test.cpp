// The window mode: where the system pointer lands in the scene, the window's first and largest
// sizes, frames left unsent while nothing changes, the switch to and from full screen, and the
// frame log.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "core/tick.h"
#include "platform/scene_fit.h"
#include "platform/sdl/window.h"
#include "tests/support/platform/platform_fixture.h"

TEST(SceneFit, WindowPointsLandOnTheLetterboxedScene) {
    struct Case {
        int32_t width, height, x, y;
        ScenePoint expected;
        const char* what;
    };
    const Case cases[] = {
        {800, 600, 0, 0, {0, 0, true}, "same size: top-left pixel"},
        {800, 600, 799, 599, {799, 599, true}, "same size: bottom-right pixel"},
        {800, 600, 400, 300, {400, 300, true}, "same size: centre"},
        {1600, 1200, 801, 601, {400, 300, true}, "twice the size"},
        {1600, 1200, 1599, 1199, {799, 599, true}, "twice the size: last pixel"},
        // 1920 x 1080: scaled by 1.8 to 1440 x 1080, bars of 240 left and right.
        {1920, 1080, 240, 0, {0, 0, true}, "wide: first pixel after the left bar"},
        {1920, 1080, 960, 540, {400, 300, true}, "wide: centre"},
        {1920, 1080, 1679, 1079, {799, 599, true}, "wide: last pixel before the right bar"},
        {1920, 1080, 100, 540, {0, 300, false}, "wide: on the left bar, at the left edge"},
        {1920, 1080, 1800, 90, {799, 50, false}, "wide: on the right bar, at the right edge"},
        // 800 x 800: scale 1, bars of 100 above and below.
        {800, 800, 400, 50, {400, 0, false}, "tall: on the top bar"},
        {800, 800, 400, 100, {400, 0, true}, "tall: first row"},
        {800, 800, 400, 750, {400, 599, false}, "tall: on the bottom bar"},
        {800, 600, -30, 700, {0, 599, false}, "outside the window: the nearest corner"},
        {1280, 1024, 0, 32, {0, 0, true}, "1280 x 1024: bars of 32 above and below"},
        {1280, 1024, 1279, 991, {799, 599, true}, "1280 x 1024: last scene pixel"},
        {0, 0, 5, 5, {0, 0, false}, "a window of no size"},
    };
    for (const Case& c : cases) {
        const ScenePoint point = SceneFromWindow(c.width, c.height, c.x, c.y);
        EXPECT_EQ(point.x, c.expected.x) << c.what;
        EXPECT_EQ(point.y, c.expected.y) << c.what;
        EXPECT_EQ(point.inside, c.expected.inside) << c.what;
    }
}

TEST(SceneFit, FirstWindowIsTheLargestWholeMultipleThatFits) {
    struct Case {
        int32_t usableWidth, usableHeight, width, height;
    };
    const Case cases[] = {
        {1216, 960, 800, 600},    {1856, 1016, 800, 600}, {1600, 1200, 1600, 1200},
        {3776, 2096, 2400, 1800}, {640, 480, 800, 600},  // never smaller than the scene
    };
    for (const Case& c : cases) {
        const WindowSize size = WindowedSize(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
    }
}

TEST(SceneFit, LargestWindowIsTwiceTheDesktopWithinTheLargestTexture) {
    struct Case {
        WindowSize desktop, texture, largest;
        const char* what;
    };
    const Case cases[] = {
        {{1920, 1080}, {16384, 16384}, {3840, 2160}, "twice the desktop, well within the texture"},
        {{3840, 2160}, {4096, 4096}, {4096, 4096}, "the texture, smaller than twice the desktop"},
        {{3840, 2160}, {8192, 4096}, {7680, 4096}, "each side on its own"},
        {{1920, 1080}, {0, 0}, {3840, 2160}, "no texture limit (the software renderer)"},
        {{0, 0}, {8192, 8192}, {8192, 8192}, "the desktop unknown"},
        {{0, 0}, {0, 0}, {3200, 2400}, "neither known: four times the scene"},
        {{160, 120}, {0, 0}, {400, 300}, "a tiny desktop: still the smallest window"},
        {{1920, 1080}, {256, 256}, {400, 300}, "a tiny texture: still the smallest window"},
        {{2000000000, 2000000000}, {0, 0}, {INT32_MAX, INT32_MAX}, "twice a huge desktop does not overflow"},
    };
    for (const Case& c : cases) {
        const WindowSize largest = LargestWindowSize(c.desktop, c.texture, {400, 300});
        EXPECT_EQ(largest.width, c.largest.width) << c.what;
        EXPECT_EQ(largest.height, c.largest.height) << c.what;
    }
}

TEST(Mouse, APlacedPositionWinsOverMotionAndIgnoresTheSensitivity) {
    CMouse mouse(800, 600);
    mouse.sensitivity = 2.0f;
    mouse.AddMotion(10, 10);
    mouse.MoveTo(300, 200);
    mouse.Update();
    EXPECT_EQ(mouse.x, 300);
    EXPECT_EQ(mouse.y, 200);
    // Without a new place the relative motion takes over again from there.
    mouse.AddMotion(5, -5);
    mouse.Update();
    EXPECT_EQ(mouse.x, 310);
    EXPECT_EQ(mouse.y, 190);
    mouse.MoveTo(5000, -20);  // still held to the screen
    mouse.Update();
    EXPECT_EQ(mouse.x, 800);
    EXPECT_EQ(mouse.y, 0);
}

class UnchangedFramesTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        WriteSolidPicture("Graphics\\Test\\Red.bmp", 32, 32, 0xFF0000);
        OpenWindow();
        sprite = Graphics().LoadSprite(100, 100, 132, 132, "Graphics\\Test\\Red.bmp", 255, 255, 255, 255);
    }
    // One frame of the sprite with the text; whether it was presented.
    bool Frame(const char* text = "Move") {
        Graphics().BeginFrame();
        Graphics().ClearScreen(0, 0, 0, 255);
        Graphics().DrawSprite(*sprite);
        Engine().font->DrawTextA(text, -1, CRect{0, 0, 200, 50}, 0, 0xFFFFFFFF);
        Graphics().EndFrame();
        return Graphics().LastFramePresented();
    }
    std::unique_ptr<CSprite> sprite;
};

TEST_F(UnchangedFramesTest, WhileSkippingOnlyFramesThatDifferArePresented) {
    Graphics().SetSkipUnchangedFrames(true);
    EXPECT_TRUE(Frame()) << "the first frame after switching on";
    EXPECT_FALSE(Frame()) << "the same draws again";
    sprite->SetPosition(101, 100);
    EXPECT_TRUE(Frame()) << "the sprite moved one pixel";
    sprite->SetColor(255, 255, 255, 180);
    EXPECT_TRUE(Frame()) << "the sprite's alpha changed";
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(Frame("Move!")) << "the text changed";
    EXPECT_FALSE(Frame("Move!"));
    Graphics().RedrawNextFrame();
    EXPECT_TRUE(Frame("Move!")) << "asked to redraw (the window was uncovered)";
    EXPECT_EQ(Graphics().PresentedFrames(), 5u);
}

TEST_F(UnchangedFramesTest, WithoutSkippingEveryFrameIsPresented) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Frame());
    EXPECT_EQ(Graphics().PresentedFrames(), 3u);
}

TEST_F(UnchangedFramesTest, AFrameReadBackIsPresentedAndShowsItsDrawsInOrder) {
    Graphics().SetSkipUnchangedFrames(true);
    ASSERT_TRUE(Frame());
    Graphics().BeginFrame();
    Graphics().ClearScreen(0, 0, 255, 255);
    Graphics().DrawSprite(*sprite);
    const std::vector<uint32_t> frame = ReadFrame();  // the recorded draws are sent first
    EXPECT_TRUE(ColorNear(PixelAt(frame, 110, 110), 0xFF0000));
    EXPECT_TRUE(ColorNear(PixelAt(frame, 400, 400), 0x0000FF));
    Graphics().EndFrame();
    EXPECT_TRUE(Graphics().LastFramePresented());
}

TEST_F(UnchangedFramesTest, FrameRateCounterCountsPresentedFrames) {
    Graphics().SetSkipUnchangedFrames(true);
    std::vector<CDrawnText> drawn;
    Engine().font->RecordDrawnTexts(&drawn);
    Tick::Set(100000);
    // Half a second of a scene that never changes: only its first frame is presented.
    for (int i = 0; i < 50; ++i) {
        Tick::Advance(10);
        Engine().RenderFrame();
    }
    EXPECT_EQ(Graphics().PresentedFrames(), 1u);
    Engine().fpsShown = true;
    Tick::Advance(10);
    Engine().RenderFrame();
    ASSERT_FALSE(drawn.empty());
    // Within the counter's first second: the presented frames, this one included.
    EXPECT_EQ(drawn.back().text, "FPS: 2");
    Engine().font->RecordDrawnTexts(nullptr);
}

class WindowModeTest : public HeadlessTest {
protected:
    void Open(const DisplayOptions& options) {
        window = std::make_unique<CFrameWindow>(options, nullptr);
        ASSERT_TRUE(window->IsReady());
    }
    void PushKeyDown(SDL_Scancode key, uint16_t modifiers) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = WindowId();
        event.key.keysym.scancode = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    void PushWindowEvent(uint8_t what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    uint32_t WindowId() { return SDL_GetWindowID(window->Window()->Get()); }
    CDirectInput8& Input() { return *Engine().input; }
};

TEST_F(WindowModeTest, AltEnterSwitchesBothWaysAndTheGameNeverSeesTheEnter) {
    Open({WindowMode::kWindowed, std::nullopt, {}});
    EXPECT_FALSE(Input().IsPointerCaptured()) << "a window leaves the pointer free";
    PushKeyDown(SDL_SCANCODE_RETURN, KMOD_LALT);
    ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->Mode(), WindowMode::kFullScreen);
    EXPECT_TRUE(Input().IsPointerCaptured()) << "full screen takes it";
    EXPECT_FALSE(Engine().keyboard->IsKeyDown(0x1C)) << "Enter went to the window, not the game";
    PushKeyDown(SDL_SCANCODE_KP_ENTER, KMOD_RALT);
    ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->Mode(), WindowMode::kWindowed);
    EXPECT_FALSE(Input().IsPointerCaptured());
    // Enter alone is the game's.
    PushKeyDown(SDL_SCANCODE_RETURN, KMOD_NONE);
    ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->Mode(), WindowMode::kWindowed);
    EXPECT_TRUE(Engine().keyboard->IsKeyDown(0x1C));
}

TEST_F(WindowModeTest, FullScreenLetsThePointerGoWhileAnotherWindowHasTheFocus) {
    Open({WindowMode::kFullScreen, std::nullopt, {}});
    ASSERT_TRUE(Input().IsPointerCaptured());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window->Step());
    EXPECT_FALSE(Input().IsPointerCaptured());
    EXPECT_TRUE(Input().IsSystemPointerShown());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->Step());
    EXPECT_TRUE(Input().IsPointerCaptured());
    EXPECT_FALSE(Input().IsSystemPointerShown());
}

TEST_F(WindowModeTest, FocusChangesLeaveTheWindowsPointerFree) {
    Open({WindowMode::kWindowed, std::nullopt, {}});
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->Step());
    EXPECT_FALSE(Input().IsPointerCaptured());
}

TEST_F(WindowModeTest, EachModePacesItsOwnWayUnlessARateIsChosen) {
    struct Case {
        WindowMode mode;
        std::optional<uint32_t> fps;
        bool refreshRate;  // paced at the display's rate (a positive figure, 60 when unknown)
        uint32_t rate;     // otherwise this rate
        bool skips;        // unchanged frames are left unsent
        const char* what;
    };
    const Case cases[] = {
        {WindowMode::kFullScreen, std::nullopt, false, 0, false, "full screen: uncapped, every frame drawn"},
        {WindowMode::kWindowed, std::nullopt, true, 0, true, "window: the display's rate"},
        {WindowMode::kFullScreen, 30, false, 30, false, "full screen capped"},
        {WindowMode::kWindowed, 144, false, 144, true, "window capped"},
        {WindowMode::kWindowed, 0, false, 0, true, "window uncapped"},
    };
    for (const Case& c : cases) {
        Open({c.mode, c.fps, {}});
        if (c.refreshRate) {
            EXPECT_GT(window->PacingRate(), 0u) << c.what;
        } else {
            EXPECT_EQ(window->PacingRate(), c.rate) << c.what;
        }
        ASSERT_TRUE(window->Step());
        ASSERT_TRUE(window->Step());
        EXPECT_EQ(Graphics().PresentedFrames(), c.skips ? 1u : 2u) << c.what;
        window.reset();
    }
}

TEST_F(WindowModeTest, SwitchingModesSwitchesThePacing) {
    Open({WindowMode::kWindowed, std::nullopt, {}});
    const uint32_t displayRate = window->PacingRate();
    window->ToggleFullScreen();
    EXPECT_EQ(window->PacingRate(), 0u);
    window->ToggleFullScreen();
    EXPECT_EQ(window->PacingRate(), displayRate);
}

TEST_F(WindowModeTest, AWindowMadeLargerThanItsLargestSizeIsPutBack) {
    Open({WindowMode::kWindowed, std::nullopt, {}});
    SDL_Window* shown = window->Window()->Get();
    const WindowSize largest = window->LargestSize();
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    // The software renderer sets no texture limit.
    EXPECT_EQ(largest.width, 2 * desktop.w);
    EXPECT_EQ(largest.height, 2 * desktop.h);
    int maxWidth = 0, maxHeight = 0;
    SDL_GetWindowMaximumSize(shown, &maxWidth, &maxHeight);
    EXPECT_EQ(maxWidth, largest.width) << "the window manager is told";
    EXPECT_EQ(maxHeight, largest.height);

    // A window manager that ignores the maximum: SDL's own record of it is lifted first, so the
    // window really grows; each resize reaches the game as a window event.
    SDL_SetWindowMaximumSize(shown, 4 * largest.width, 4 * largest.height);
    struct Case {
        WindowSize madeTo, expected;
        const char* what;
    };
    const Case cases[] = {
        {{largest.width + 1000, largest.height + 800}, largest, "both sides too large"},
        {{900, largest.height + 1}, {900, largest.height}, "only the height too large"},
        {{largest.width + 1, 700}, {largest.width, 700}, "only the width too large"},
        {largest, largest, "the largest size itself is kept"},
        {{1000, 700}, {1000, 700}, "a size within it is kept"},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(shown, c.madeTo.width, c.madeTo.height);
        ASSERT_TRUE(window->Step()) << c.what;
        int width = 0, height = 0;
        SDL_GetWindowSize(shown, &width, &height);
        EXPECT_EQ(width, c.expected.width) << c.what;
        EXPECT_EQ(height, c.expected.height) << c.what;
    }
}

TEST_F(WindowModeTest, PacedStepsWaitOnTheGamesClock) {
    Tick::Set(1000);
    Open({WindowMode::kHidden, 50, {}});
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->Step());
    EXPECT_EQ(Tick::Now(), 1080u) << "four 20 ms waits after the first frame";
}

TEST_F(WindowModeTest, FrameLogHasALinePerPresentedFrame) {
    const std::string log = folder + "frames.txt";
    Open({WindowMode::kWindowed, 0, log});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Step());
    Graphics().RedrawNextFrame();
    ASSERT_TRUE(window->Step());
    std::ifstream in(log);
    std::string word;
    uint64_t frame = 0, at = 0, pass = 0, previousAt = 0;
    std::vector<uint64_t> frames;
    while (in >> word >> frame >> at >> pass) {
        EXPECT_EQ(word, "frame");
        EXPECT_GE(at, previousAt);
        EXPECT_LT(pass, 60'000'000u) << "a pass of a minute is no pass";
        frames.push_back(frame);
        previousAt = at;
    }
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2})) << "the first frame and the one asked for";
}

TEST_F(WindowModeTest, AFrameLogThatCannotBeWrittenIsReportedAndTheGameRuns) {
    testing::internal::CaptureStderr();
    Open({WindowMode::kHidden, std::nullopt, folder + "no such folder/frames.txt"});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot write the frame log " + folder + "no such folder/frames.txt"), std::string::npos)
        << said;
    EXPECT_TRUE(window->Step());
}

TEST_F(UnchangedFramesTest, AWindowLargerThanTheSceneStillReadsBackTheScenePixelForPixel) {
    // A hidden window twice the scene's size: the scene is drawn at 800 x 600 and scaled once.
    SDL_Window* large = SDL_CreateWindow("large", 0, 0, 1600, 1200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(large, nullptr) << SDL_GetError();
    CNativeWindow native(large);
    {
        CDirectGraphics8 graphics(&native);
        ASSERT_TRUE(graphics.CreateFullScreenDisplayMode(0, 800, 600, kFormatA8R8G8B8));
        auto red = graphics.LoadSprite(100, 100, 132, 132, "Graphics\\Test\\Red.bmp", 255, 255, 255, 255);
        graphics.BeginFrame();
        graphics.ClearScreen(0, 0, 255, 255);
        graphics.DrawSprite(*red);
        std::vector<uint32_t> frame;
        ASSERT_TRUE(graphics.ReadPixels(frame));
        ASSERT_EQ(frame.size(), 800u * 600u);
        EXPECT_TRUE(ColorNear(PixelAt(frame, 100, 100), 0xFF0000));
        EXPECT_TRUE(ColorNear(PixelAt(frame, 131, 131), 0xFF0000));
        EXPECT_TRUE(ColorNear(PixelAt(frame, 132, 132), 0x0000FF));
        EXPECT_TRUE(ColorNear(PixelAt(frame, 799, 599), 0x0000FF));
        EXPECT_TRUE(graphics.EndFrame());
        EXPECT_TRUE(graphics.LastFramePresented());
        // The next frame reads back its own scene, not the window's scaled copy of the last one.
        graphics.BeginFrame();
        graphics.ClearScreen(0, 255, 0, 255);
        ASSERT_TRUE(graphics.ReadPixels(frame));
        EXPECT_TRUE(ColorNear(PixelAt(frame, 110, 110), 0x00FF00));
        graphics.EndFrame();
    }
}
