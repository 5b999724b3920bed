#include "platform/app.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/paths.h"
#include "core/quit_signal.h"
#include "platform/engine.h"
#include "platform/sdl/engine.h"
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
        case WindowMode::kWindowed: return 0;
    }
    return 0;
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

CFrameWindow::CFrameWindow(WindowMode mode, const FrameClientFactory& makeClient) {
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
    }
    SDL_Window* created = SDL_CreateWindow(kTitle, x, y, width, height, WindowFlags(mode));
    if (!created) {
        std::fprintf(stderr, "Corvane Chess: cannot create the window: %s\n", SDL_GetError());
        return;
    }
    window = std::make_unique<CNativeWindow>(created);
    // A full-screen game takes the keyboard at once, also on a desktop without a window manager.
    if (mode == WindowMode::kFullScreen) SDL_SetWindowInputFocus(created);
    engine = std::make_unique<CEngine>(window.get(), kWidth, kHeight, kFormatR5G6B5);
    if (!engine->IsReady()) return;
    if (makeClient) client = makeClient(*engine);
}

CFrameWindow::~CFrameWindow() {
    Close();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CFrameWindow::IsReady() const { return !closed && window && engine && engine->IsReady(); }

bool CFrameWindow::Step() {
    if (closed) return false;
    PumpEvents();
    if (!closeRequested) Idle();
    if (closeRequested) Close();
    return !closed;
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
        } else if (engine) {
            HandleEvent(*engine, event);
        }
    }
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
        CFrameWindow window(WindowMode::kFullScreen, makeClient);
        if (!window.IsReady()) {
            exitCode = 1;
        } else {
            while (window.Step()) {}
        }
    }
    SDL_Quit();
    return exitCode;
}
