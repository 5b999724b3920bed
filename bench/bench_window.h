// The window a drawing benchmark runs in: on the display when there is one (DISPLAY set), else
// headless on SDL's software renderer, with a temporary folder as data and working folder.
#pragma once

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/paths.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/sdl/graphics.h"

class CBenchWindow {
public:
    // `name` names the temporary folder; the window has no screen manager.
    explicit CBenchWindow(const std::string& name) {
        if (!std::getenv("DISPLAY")) UseHeadlessDrivers();
        folder = std::filesystem::temp_directory_path().string() + "/" + name + "/";
        std::filesystem::create_directories(folder);
        Paths::SetDataFolder(folder);
        Paths::SetWorkingFolder(folder);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = std::make_unique<CFrameWindow>(WindowMode::kWindowed, nullptr);
    }
    ~CBenchWindow() {
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::filesystem::remove_all(folder);
    }
    CBenchWindow(const CBenchWindow&) = delete;
    CBenchWindow& operator=(const CBenchWindow&) = delete;

    // False, with the benchmark marked skipped, when there is no window to draw in.
    bool Ready(benchmark::State& state) const {
        if (window && window->IsReady()) return true;
        state.SkipWithError("no window");
        return false;
    }
    CEngine& Engine() const { return *window->Engine(); }

    std::string folder;  // with a trailing slash
    std::unique_ptr<CFrameWindow> window;
};

// Labels the benchmark's result with the renderer's name ("opengl", "software", ...).
inline void RendererLabel(benchmark::State& state, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
}
