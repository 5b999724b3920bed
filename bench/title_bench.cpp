// Frames per second of the title's logo phase, which draws every logo point as its own 1 x 1 quad
// (up to 65,536 a frame), and of the main menu; the menu's frames also count their allocations.
// Runs on the display when there is one (DISPLAY set), with the renderer SDL picks; run it again
// with SDL_RENDER_DRIVER=software for the software renderer. Without a display it runs headless.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench_window.h"
#include "core/tick.h"
#include "screens/run_state.h"
#include "screens/screen_manager.h"
#include "screens/title_sequence.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the program is counted, so a frame's share can be read off. The pair is
// malloc/free underneath; GCC cannot see that the replaced operators match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

void WriteSolid(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, r, g, b));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
}

// The game's own logo, from the data folder of the build tree the benchmark was built in.
bool CopyGameLogo(const std::string& folder) {
    char* base = SDL_GetBasePath();
    const std::string benchFolder = base ? base : "";
    SDL_free(base);
    std::error_code error;
    std::filesystem::copy_file(benchFolder + "../data/Graphics/Title/Quillfen", folder + "Graphics/Title/Quillfen",
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// A logo with `percent` of its 65,536 points lit, spread evenly; -1 for the game's own logo.
bool WriteLogo(const std::string& folder, int percent) {
    if (percent < 0) return CopyGameLogo(folder);
    std::vector<char> bytes(CTitleSequence::kLogoRows * CTitleSequence::kLogoColumns * 3, 0);
    for (size_t point = 0; point < bytes.size() / 3; ++point) {
        if (static_cast<int>(point * 7919 % 100) < percent) bytes[point * 3] = static_cast<char>(200);
    }
    std::ofstream(folder + "Graphics/Title/Quillfen", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
}

// The window with the title's pictures (the logo is written by each benchmark).
struct TitleScene {
    TitleScene() {
        WriteSolid(bench.folder + "Graphics/Title/Pixel.bmp", 1, 1, 255, 255, 255);
        WriteSolid(bench.folder + "Graphics/Title/Xing.bmp", 255, 255, 200, 200, 200);
        for (int n = 1; n <= CTitleSequence::kSwordFrames; ++n) {
            WriteSolid(bench.folder + "Graphics/Title/Sword" + std::to_string(n) + ".bmp", 511, 127, 90, 90, 160);
        }
    }
    CBenchWindow bench{"corvane-title-bench"};
};

CBenchWindow& TheWindow() {
    static TitleScene scene;
    return scene.bench;
}

// The logo phase: the points, the sword and the screen cleared, as the main menu draws it.
void BM_TitleLogoPhase(benchmark::State& state) {
    CBenchWindow& bench = TheWindow();
    if (!bench.Ready(state)) return;
    if (!WriteLogo(bench.folder, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no logo in the build's data folder");
        return;
    }
    CEngine& engine = bench.Engine();
    CDirectGraphics8& graphics = *engine.graphics;
    Tick::Set(100000);
    CTitleSequence::RunValues timeline;  // a fresh run's
    CTitleSequence title(timeline);
    title.Load(&graphics, engine.audio.get());
    title.Render(&graphics);  // the run's first frame starts the clock
    Tick::Advance(CTitleSequence::kPhaseOneMs);
    for (auto _ : state) {
        graphics.BeginFrame();
        graphics.ClearScreen(0, 0, 0, 255);
        title.Render(&graphics);
        graphics.EndFrame();
    }
    Tick::UseRealClock();
    state.counters["points"] = title.LogoPointCount();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    RendererLabel(state, SdlGraphics::Renderer(*engine.graphics));
}

// Whole idle passes of the main menu (frame and screen manager), title already played.
void BM_MainMenuFrame(benchmark::State& state) {
    CBenchWindow& bench = TheWindow();
    if (!bench.Ready(state)) return;
    CEngine& engine = bench.Engine();
    CRunState run;
    run.menu.titlePlayed = true;
    CScreenManager manager(engine, run);
    engine.RenderFrame();
    manager.Update();
    const long before = allocations.load();
    for (auto _ : state) {
        engine.RenderFrame();
        manager.Update();
    }
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    RendererLabel(state, SdlGraphics::Renderer(*engine.graphics));
}

// Every point lit (the most the title can draw), a quarter, and the game's own logo.
BENCHMARK(BM_TitleLogoPhase)->Arg(100)->Arg(25)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
