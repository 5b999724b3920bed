#include "platform/app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/paths.h"
#include "core/quit_signal.h"
#include "platform/engine.h"
#include "platform/scene_fit.h"
#include "platform/sdl/engine.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/window.h"

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL falls back to drivers that draw nowhere when no display can be opened; the game would then
// run invisibly. Those drivers are for tests and must be asked for by name.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

Uint32 WindowFlags(WindowMode mode) {
    switch (mode) {
        case WindowMode::kFullScreen: return SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;  // no mode switch
        case WindowMode::kHidden: return SDL_WINDOW_HIDDEN;
        case WindowMode::kWindowed: return SDL_WINDOW_RESIZABLE;
    }
    return 0;
}

// Room left around a window's first size for its frame and title bar.
constexpr int kDecorationAllowance = 64;
// Smaller, the board's squares are too small to hit.
constexpr int kSmallestWindowWidth = 400, kSmallestWindowHeight = 300;
// When the display does not say.
constexpr uint32_t kDefaultRefreshRate = 60;

// The largest the window may be made on the display it is on, with the renderer it has.
WindowSize LargestWindowSizeFor(SDL_Window* window, SDL_Renderer* renderer) {
    WindowSize desktop, texture;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) desktop = {mode.w, mode.h};
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        texture = {info.max_texture_width, info.max_texture_height};
    return LargestWindowSize(desktop, texture, {kSmallestWindowWidth, kSmallestWindowHeight});
}

WindowSize FirstWindowSize() {
    SDL_Rect usable{0, 0, CFrameWindow::kWidth, CFrameWindow::kHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, CFrameWindow::kWidth, CFrameWindow::kHeight};
    return WindowedSize(usable.w - kDecorationAllowance, usable.h - kDecorationAllowance);
}

bool IsFullScreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Scancode key = event.key.keysym.scancode;
    return (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
}

// Start-up: the data folder beside the executable, the working folder the player's data folder
// (normally ~/.local/share/corvane-chess/), created if missing. When it cannot be had, one line on
// stderr says so and the game writes into the current folder.
void UseDefaultFolders() {
    if (char* base = SDL_GetBasePath()) {
        Paths::SetDataFolder(Paths::FindDataFolder(base));
        SDL_free(base);
    }
    Paths::UsePlayerFolder(Paths::PlayerFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

}  // namespace

CNativeWindow::~CNativeWindow() {
    if (window) SDL_DestroyWindow(window);
}

void UseHeadlessDrivers() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

CFrameWindow::CFrameWindow(const DisplayOptions& chosen, const FrameClientFactory& makeClient)
    : options(chosen), mode(chosen.mode) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Corvane Chess: cannot open the display: %s\n", SDL_GetError());
        return;
    }
    videoStarted = true;
    // Full screen covers the desktop at its own resolution (also where no window manager applies
    // the full-screen request), and the renderer scales the 800 x 600 scene and letterboxes it.
    int width = kWidth, height = kHeight, x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode desktop{};
    if (mode == WindowMode::kFullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w, height = desktop.h, x = 0, y = 0;
    } else if (mode == WindowMode::kWindowed) {
        const WindowSize size = FirstWindowSize();
        width = size.width, height = size.height;
    }
    SDL_Window* created = SDL_CreateWindow(kTitle, x, y, width, height, WindowFlags(mode));
    if (!created) {
        std::fprintf(stderr, "Corvane Chess: cannot create the window: %s\n", SDL_GetError());
        return;
    }
    window = std::make_unique<CNativeWindow>(created);
    SDL_SetWindowMinimumSize(created, kSmallestWindowWidth, kSmallestWindowHeight);
    // A full-screen game takes the keyboard at once, also on a desktop without a window manager.
    if (mode == WindowMode::kFullScreen) SDL_SetWindowInputFocus(created);
    engine = std::make_unique<CEngine>(window.get(), kWidth, kHeight, kFormatR5G6B5);
    if (!engine->IsReady()) return;
    // The window's own pixels grow with it in the drivers, and past the renderer's largest
    // texture they crash: the window manager is told the largest size, and a window made larger
    // all the same is put back (KeepWithinLargestSize).
    largest = LargestWindowSizeFor(created, SdlGraphics::Renderer(*engine->graphics));
    SDL_SetWindowMaximumSize(created, largest.width, largest.height);
    EnterMode(mode);
    if (!options.frameLog.empty()) {
        std::string problem;
        if (!frameLog.Open(options.frameLog, problem)) std::fprintf(stderr, "Corvane Chess: %s\n", problem.c_str());
    }
    if (makeClient) client = makeClient(*engine);
}

void CFrameWindow::EnterMode(WindowMode newMode) {
    mode = newMode;
    // Tests' hidden windows keep the pointer as the devices set it up.
    if (mode != WindowMode::kHidden && engine->input) engine->input->CapturePointer(mode == WindowMode::kFullScreen);
    // Also has the next frame drawn whole: what the window showed may be gone.
    engine->graphics->SetSkipUnchangedFrames(mode == WindowMode::kWindowed);
    ApplyPacing();
}

void CFrameWindow::ApplyPacing() {
    if (options.framesPerSecond) {
        engine->graphics->SetVSync(false);
        limiter.SetRate(*options.framesPerSecond);
    } else if (mode == WindowMode::kWindowed) {
        // The retrace where the renderer honours it; the limiter at the display's rate keeps the
        // pace where it does not, and between the frames left unsent because nothing changed.
        engine->graphics->SetVSync(true);
        limiter.SetRate(DisplayRefreshRate());
    } else {
        if (mode == WindowMode::kFullScreen) engine->graphics->SetVSync(false);
        limiter.SetRate(CFrameLimiter::kUncapped);
    }
}

uint32_t CFrameWindow::DisplayRefreshRate() const {
    SDL_DisplayMode shown{};
    if (SDL_GetWindowDisplayMode(window->Get(), &shown) == 0 && shown.refresh_rate > 0) {
        return static_cast<uint32_t>(shown.refresh_rate);
    }
    return kDefaultRefreshRate;
}

void CFrameWindow::ToggleFullScreen() {
    if (!IsReady() || mode == WindowMode::kHidden) return;
    SDL_Window* shown = window->Get();
    if (mode == WindowMode::kFullScreen) {
        SDL_SetWindowFullscreen(shown, 0);
        SDL_SetWindowBordered(shown, SDL_TRUE);
        SDL_SetWindowResizable(shown, SDL_TRUE);
        const WindowSize size = FirstWindowSize();
        SDL_SetWindowSize(shown, size.width, size.height);
        SDL_SetWindowPosition(shown, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        EnterMode(WindowMode::kWindowed);
    } else {
        SDL_SetWindowFullscreen(shown, SDL_WINDOW_FULLSCREEN_DESKTOP);
        EnterMode(WindowMode::kFullScreen);
    }
}

CFrameWindow::~CFrameWindow() {
    Close();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CFrameWindow::IsReady() const { return !closed && window && engine && engine->IsReady(); }

bool CFrameWindow::Step() {
    if (closed) return false;
    const uint64_t passStart = frameLog.IsOpen() ? CFrameLog::NowMicros() : 0;
    PumpEvents();
    if (!closeRequested) Idle();
    if (closeRequested) Close();
    if (closed) return false;
    LogPresentedFrame(passStart);
    limiter.WaitForNextFrame();
    return true;
}

void CFrameWindow::LogPresentedFrame(uint64_t passStartMicros) {
    if (!frameLog.IsOpen() || !engine->graphics->LastFramePresented()) return;
    const uint64_t now = CFrameLog::NowMicros();
    frameLog.Presented(engine->graphics->PresentedFrames(), now, now - passStartMicros);
}

void CFrameWindow::PumpEvents() {
    // A hang-up ends the game as a quit request does; the flag keeps one that came mid-frame.
    if (QuitSignal::Received()) closeRequested = true;
    if (engine) engine->BeginInputEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Closing the window and SIGTERM/SIGINT both arrive as a quit request.
        if (event.type == SDL_QUIT) {
            closeRequested = true;
        } else if (IsFullScreenToggle(event)) {
            ToggleFullScreen();  // the window's business: the game never sees this Enter
        } else if (engine) {
            if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window.event);
            HandleEvent(*engine, event);
        }
    }
    if (mode == WindowMode::kWindowed) FollowSystemPointer();
}

void CFrameWindow::HandleWindowEvent(uint8_t windowEvent) {
    if (!IsReady()) return;
    switch (windowEvent) {
        // Full screen lets the pointer go to whatever took the focus (Alt+Tab) and takes it
        // back on return.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (mode == WindowMode::kFullScreen && engine->input) {
                engine->input->CapturePointer(windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED);
            }
            break;
        // What the window showed may be gone: the next frame is drawn even if unchanged.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: engine->graphics->RedrawNextFrame(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            KeepWithinLargestSize();
            engine->graphics->RedrawNextFrame();
            break;
        default: break;
    }
}

void CFrameWindow::KeepWithinLargestSize() {
    // Full screen is the desktop's own size, and a size set on it would be its windowed one.
    if (mode == WindowMode::kFullScreen) return;
    SDL_Window* shown = window->Get();
    int width = 0, height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    if (width <= largest.width && height <= largest.height) return;
    SDL_SetWindowSize(shown, std::min(width, largest.width), std::min(height, largest.height));
}

void CFrameWindow::FollowSystemPointer() {
    if (!IsReady() || !engine->mouse || !engine->input) return;
    // The last place the window saw the pointer: where it left the window, once it has gone, so
    // the game's cursor waits at the nearest edge of the scene.
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->Get(), &width, &height);
    const ScenePoint point = SceneFromWindow(width, height, windowX, windowY, kWidth, kHeight);
    engine->mouse->MoveTo(point.x, point.y);
    // Over the scene the game's own cursor stands for the pointer; over the bars, the system's.
    const bool overWindow = SDL_GetMouseFocus() == window->Get();
    engine->input->ShowSystemPointer(!overWindow || !point.inside);
}

void CFrameWindow::Idle() {
    if (closed || !IsReady()) return;
    if (!engine->RenderFrame()) closeRequested = true;
    // The screen manager runs after every frame, also the one that asked to close.
    if (client) client->Update();
}

void CFrameWindow::Close() {
    if (closed) return;
    closed = true;
    // The screens release their sprites and sounds while the devices still exist.
    client.reset();
    engine.reset();
    window.reset();
}

int CChessApp::Run() {
    // First of all, so that a hang-up during start-up is not lost either.
    QuitSignal::Install();
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "Corvane Chess needs a graphical desktop: neither DISPLAY nor WAYLAND_DISPLAY is set.\n");
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Corvane Chess: cannot open the display: %s\n", SDL_GetError());
        return 1;
    }
    if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()) && !IsSet("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "Corvane Chess: no display could be opened (only SDL's \"%s\" driver).\n",
                     SDL_GetCurrentVideoDriver());
        SDL_Quit();
        return 1;
    }
    UseDefaultFolders();
    int exitCode = 0;
    {
        CFrameWindow window(display, makeClient);
        if (!window.IsReady()) {
            exitCode = 1;
        } else {
            while (window.Step()) {}
        }
    }
    SDL_Quit();
    return exitCode;
}
