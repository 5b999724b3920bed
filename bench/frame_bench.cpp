// Frames per second of a busy scene: an 800 x 600 background and 150 half-transparent 64 x 64
// sprites, drawn through the game's graphics device and, for comparison, by bare SDL calls on the
// same renderer. Runs on the display when there is one (DISPLAY set), else headless on SDL's
// software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_window.h"

namespace {

// The 150 sprite placements are fixed here, so both benchmarks draw the same number of sprites.
constexpr int kSprites = 150;
constexpr int kSpriteSize = 64;

struct Placement {
    float x, y;
};

// Fixed seed 1234, so every run and both benchmarks place the sprites at the same spots. The
// ranges are 0 to 736 across and 0 to 536 down, which keeps each whole 64 x 64 sprite inside the
// 800 x 600 screen.
std::vector<Placement> Placements() {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> across(0, 800 - kSpriteSize), down(0, 600 - kSpriteSize);
    std::vector<Placement> placements;
    for (int i = 0; i < kSprites; ++i) placements.push_back({across(random), down(random)});
    return placements;
}

// A round blob on pure black (the transparent colour), and a background gradient.
void WritePictures(const std::string& folder) {
    // The folder has to exist before the two saves below.
    std::filesystem::create_directories(folder + "Graphics/Bench");
    // Both surfaces are 3 bytes a pixel in R, G, B order. The loops below address pixel (x, y) at
    // y * pitch + x * 3, stepping rows by the surface's pitch.
    SDL_Surface* blob = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const int dx = x - kSpriteSize / 2, dy = y - kSpriteSize / 2;
            // A pixel is lit when its squared distance from the centre (32, 32) is under 32 * 32 =
            // 1024. Corner (0, 0) gives 1024 + 1024 = 2048 and stays pure black. Pure black is the
            // colour the bare SDL loader keys out.
            const bool inside = dx * dx + dy * dy < (kSpriteSize / 2) * (kSpriteSize / 2);
            auto* p = static_cast<uint8_t*>(blob->pixels) + y * blob->pitch + x * 3;
            // The green channel x * 4 runs from 0 to 252 at x = 63, so it fits a byte.
            p[0] = inside ? 220 : 0, p[1] = inside ? static_cast<uint8_t>(x * 4) : 0, p[2] = inside ? 40 : 0;
        }
    }
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            auto* p = static_cast<uint8_t*>(back->pixels) + y * back->pitch + x * 3;
            // Red x / 4 and green y / 3 both top out at 199. Blue is 90 everywhere, so no
            // background pixel is pure black and the black colour key removes nothing from it.
            p[0] = static_cast<uint8_t>(x / 4), p[1] = static_cast<uint8_t>(y / 3), p[2] = 90;
        }
    }
    SDL_SaveBMP(blob, (folder + "Graphics/Bench/Blob.bmp").c_str());
    SDL_SaveBMP(back, (folder + "Graphics/Bench/Back.bmp").c_str());
    SDL_FreeSurface(blob);
    SDL_FreeSurface(back);
}

// The window and pictures shared by both benchmarks.
struct Scene {
    // The constructor body runs after the members are built, so the window and its temporary
    // folder exist before the pictures are written into it.
    Scene() { WritePictures(bench.folder); }
    CBenchWindow bench{"corvane-frame-bench"};
    // This refers to bench.folder. It is declared after bench, so the reference is bound to an
    // already built string.
    std::string& folder = bench.folder;
    std::vector<Placement> placements = Placements();
};

// The scene is built on the first call, shared by both benchmarks, and destroyed at exit, which
// removes the folder.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_FrameThroughGraphicsDevice(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.bench.Ready(state)) return;
    CDirectGraphics8& graphics = *scene.bench.Engine().graphics;
    // The background is loaded once, before the timed loop, so loading is not measured.
    auto back = graphics.LoadSprite(0, 0, 800, 600, "Graphics\\Bench\\Back.bmp", 255, 255, 255, 255);
    std::vector<std::unique_ptr<CSprite>> sprites;
    for (const Placement& p : scene.placements) {
        // The sprites pass 128 where the background passes 255. 128 is also the alpha the bare SDL
        // benchmark sets on its blob texture.
        sprites.push_back(graphics.LoadSprite(p.x, p.y, p.x + kSpriteSize, p.y + kSpriteSize,
                                              "Graphics\\Bench\\Blob.bmp", 255, 255, 255, 128));
    }
    for (auto _ : state) {
        graphics.BeginFrame();
        graphics.ClearScreen(0, 0, 0, 255);
        graphics.DrawSprite(*back);
        for (size_t i = 0; i < sprites.size(); ++i) {
            // Every frame sets all 150 positions again, so each frame's time includes that call.
            sprites[i]->SetPosition(scene.placements[i].x, scene.placements[i].y);
            graphics.DrawSprite(*sprites[i]);
        }
        graphics.EndFrame();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The label names the renderer the device drew with, which the bare SDL benchmark also uses.
    RendererLabel(state, SdlGraphics::Renderer(graphics));
}

void BM_FrameThroughBareSdl(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.bench.Ready(state)) return;
    // This takes the device's own renderer, so both benchmarks draw through the same one.
    SDL_Renderer* renderer = SdlGraphics::Renderer(*scene.bench.Engine().graphics);
    auto load = [&](const char* name) {
        SDL_Surface* surface = SDL_LoadBMP((scene.folder + name).c_str());
        // Black is keyed out, which makes the blob's corners transparent.
        SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        return texture;
    };
    SDL_Texture* back = load("Graphics/Bench/Back.bmp");
    SDL_Texture* blob = load("Graphics/Bench/Blob.bmp");
    // Blending plus an alpha of 128 draws each blob half-transparent over the background.
    SDL_SetTextureBlendMode(blob, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(blob, 128);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // A null target rectangle fills the whole render target with the background.
        SDL_RenderCopy(renderer, back, nullptr, nullptr);
        for (const Placement& p : scene.placements) {
            // Float rectangles keep the placements' fractional positions unrounded.
            const SDL_FRect target{p.x, p.y, kSpriteSize, kSpriteSize};
            SDL_RenderCopyF(renderer, blob, nullptr, &target);
        }
        SDL_RenderPresent(renderer);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    RendererLabel(state, renderer);
    // Only the textures are freed here; the renderer stays with the shared window.
    SDL_DestroyTexture(back);
    SDL_DestroyTexture(blob);
}

// Both benchmarks are timed by wall clock and reported in milliseconds.
BENCHMARK(BM_FrameThroughGraphicsDevice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameThroughBareSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
