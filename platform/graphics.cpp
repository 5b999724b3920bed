#include "platform/graphics.h"

#include <SDL.h>

#include <cmath>

#include "core/paths.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/window.h"

namespace {

const char* FormatName(uint32_t format) {
    switch (format) {
        case kFormatA8R8G8B8: return "D3DFMT_A8R8G8B8";
        case kFormatX8R8G8B8: return "D3DFMT_X8R8G8B8";
        case kFormatR5G6B5: return "D3DFMT_R5G6B5";
        case kFormatX1R5G5B5: return "D3DFMT_X1R5G5B5";
        default: return "";
    }
}

uint32_t DisplayFormatOf(uint32_t sdlFormat) {
    switch (sdlFormat) {
        case SDL_PIXELFORMAT_ARGB8888: return kFormatA8R8G8B8;
        case SDL_PIXELFORMAT_RGB888: return kFormatX8R8G8B8;
        case SDL_PIXELFORMAT_RGB565: return kFormatR5G6B5;
        case SDL_PIXELFORMAT_RGB555: return kFormatX1R5G5B5;
        default: return kFormatUnknown;
    }
}

bool SupportsTextureFormat(SDL_Renderer* renderer, uint32_t sdlFormat) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == sdlFormat) return true;
    }
    return false;
}

// SDL cannot tell how much memory the video card has left for textures. The figure written is the
// machine's memory (in bytes, capped at 32 bits), which the software renderer and shared-memory
// graphics draw textures from.
uint64_t AvailableTextureMemory() {
    const uint64_t bytes = static_cast<uint64_t>(SDL_GetSystemRAM()) * 1024 * 1024;
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFull : bytes;
}

}  // namespace

// The window, its renderer, and the frame being drawn. Draws are recorded (platform/sdl/draw_list.h)
// and issued to the renderer at the end of the frame (or when the frame is read back), so a frame
// identical to the one on screen can be left unsent when the device is told to skip such frames.
struct CDirectGraphics8::Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    CDrawList draws;
    // Where the window is larger than the scene, the scene is drawn at its own size into this
    // texture and scaled to the window once, at the end of the frame: every picture is already at
    // its drawn size, so no draw scales anything. Null where the renderer cannot draw into
    // textures; then draws are scaled one by one. It keeps the scene's size whatever the window's:
    // only the renderer's own picture of the window grows with it (held to the window's largest
    // size, platform/app.cpp) and shrinks again with it.
    SDL_Texture* scene = nullptr;
    bool drawingIntoScene = false;
};

CDirectGraphics8::CDirectGraphics8(const CNativeWindow* gameWindow) : device(std::make_unique<Device>()) {
    device->window = gameWindow ? gameWindow->Get() : nullptr;
    log.Open("CDirectGraphics8 Log.txt");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        log.Write("CDirectGraphics8 failed to initialize - Direct3D interface == NULL");
    }
}

CDirectGraphics8::~CDirectGraphics8() {
    DestroyRenderer();
    log.Write("\n\nEND\n");
    log.Close();
}

void CDirectGraphics8::DestroyRenderer() {
    device->draws.Clear();
    if (device->scene) SDL_DestroyTexture(device->scene);
    device->scene = nullptr;
    device->drawingIntoScene = false;
    textures.Clear();
    rendererAlive.reset();
    if (device->renderer) SDL_DestroyRenderer(device->renderer);
    device->renderer = nullptr;
}

void CDirectGraphics8::LogAttempt(uint32_t width, uint32_t height, uint32_t format) {
    log.Write("CreateWindowDisplayMode(): Attempting Screen Mode...\n");
    log.Write(" Width: ");
    log.Write(uint64_t{width});
    log.Write(" Height: ");
    log.Write(uint64_t{height});
    log.Write(" Format: ");
    log.Write(FormatName(format));
    log.Write("\n");
}

// Each display-mode attempt tries SDL's accelerated renderer first, then the software one (the log
// calls them hardware and software vertex handling). A 32-bit attempt needs a renderer that takes
// ARGB8888 pictures; the 16-bit ones take any renderer, since SDL converts the reduced pictures.
bool CDirectGraphics8::CreateRenderer(uint8_t vsync, uint32_t format, const char* hardwareFailure,
                                      const char* softwareFailure) {
    DestroyRenderer();
    if (!device->window) {
        log.Write(hardwareFailure);
        log.Write(softwareFailure);
        log.Write("Could not obtain screen mode!\n");
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 retrace = vsync == 1 ? SDL_RENDERER_PRESENTVSYNC : 0;
    auto usable = [&](SDL_Renderer* candidate) {
        return candidate && (format != kFormatA8R8G8B8 || SupportsTextureFormat(candidate, SDL_PIXELFORMAT_ARGB8888));
    };
    for (Uint32 kind : {SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE}) {
        SDL_Renderer* candidate = SDL_CreateRenderer(device->window, -1, kind | retrace);
        if (usable(candidate)) {
            device->renderer = candidate;
            break;
        }
        if (candidate) SDL_DestroyRenderer(candidate);
        log.Write(kind == SDL_RENDERER_ACCELERATED ? hardwareFailure : softwareFailure);
    }
    if (!device->renderer) {
        log.Write("Could not obtain screen mode!\n");
        return false;
    }
    rendererAlive = std::make_shared<int>(0);
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void CDirectGraphics8::UseSceneSize(int width, int height) {
    SDL_RenderSetLogicalSize(device->renderer, width, height);
    if (device->scene) SDL_DestroyTexture(device->scene);
    device->scene = nullptr;
    if (!SDL_RenderTargetSupported(device->renderer)) return;
    device->scene =
        SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!device->scene) return;
    // Copied whole over the black window, smoothed where it is scaled up.
    SDL_SetTextureBlendMode(device->scene, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(device->scene, SDL_ScaleModeLinear);
}

bool CDirectGraphics8::CreateFullScreenDisplayMode(uint8_t vsync, uint32_t width, uint32_t height, uint32_t format) {
    displayWidth = width;
    displayHeight = height;
    displayFormat = format;
    refreshRate = 0;
    LogAttempt(width, height, format);
    if (!CreateRenderer(vsync, format,
                        "CreateWindowDisplayMode(): Could not do hardware vertex handling, try software\n",
                        "CreateFullScreenDisplayMode(): Could not do software vertex handling\n")) {
        return false;
    }
    // The scene is the size asked for (800 x 600 in the game), scaled and letterboxed to the window.
    UseSceneSize(static_cast<int>(width), static_cast<int>(height));
    log.Write("Obtained screen mode!\n");
    log.Write("Available video memory amount: ");
    log.Write(AvailableTextureMemory());
    log.Write("\n");
    return true;
}

bool CDirectGraphics8::CreateWindowDisplayMode(uint8_t vsync) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop = {SDL_PIXELFORMAT_RGB888, 800, 600, 0, nullptr};
    displayWidth = static_cast<uint32_t>(desktop.w);
    displayHeight = static_cast<uint32_t>(desktop.h);
    displayFormat = DisplayFormatOf(desktop.format);
    refreshRate = static_cast<uint32_t>(desktop.refresh_rate);
    LogAttempt(displayWidth, displayHeight, displayFormat);
    if (!CreateRenderer(vsync, displayFormat,
                        "CreateWindowDisplayMode: Could not do hardware vertex handling trying software...\n",
                        "CreateWindowDisplayMode(): Could not do software vertex handling\n")) {
        return false;
    }
    // The scene keeps its 800 x 600 pixels whatever the window's size.
    UseSceneSize(800, 600);
    log.Write("Obtained screen mode!\n");
    return true;
}

bool CDirectGraphics8::BeginFrame() {
    if (!device->renderer) {
        log.Write("Could not BeginScene()\n");
        return false;
    }
    return true;
}

bool CDirectGraphics8::ClearScreen(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    if (device->renderer) device->draws.AddClear({red, green, blue, alpha});
    return true;
}

void CDirectGraphics8::IssueRecordedDraws() const {
    SDL_Renderer* renderer = device->renderer;
    if (device->scene && !device->drawingIntoScene && OutputIsScaled()) {
        device->drawingIntoScene = SDL_SetRenderTarget(renderer, device->scene) == 0;
    }
    device->draws.Issue(renderer, log);
}

bool CDirectGraphics8::EndFrame() {
    if (!device->renderer) {
        log.Write("Could not end scene!\n");
        return false;
    }
    // A frame that would draw exactly what is on screen: presenting it again would only cost time.
    presented = !device->draws.IsUnchanged();
    if (presented) {
        IssueRecordedDraws();
        if (captureFrames && !ReadPixels(capturedFrame)) capturedFrame.clear();
        ShowScene();
        SDL_RenderPresent(device->renderer);
        ++presentedFrames;
    }
    device->draws.FinishFrame(presented);
    return true;
}

bool CDirectGraphics8::OutputIsScaled() const {
    int outputWidth = 0, outputHeight = 0, sceneWidth = 0, sceneHeight = 0;
    if (SDL_GetRendererOutputSize(device->renderer, &outputWidth, &outputHeight) != 0) return true;
    SDL_QueryTexture(device->scene, nullptr, nullptr, &sceneWidth, &sceneHeight);
    return outputWidth != sceneWidth || outputHeight != sceneHeight;
}

void CDirectGraphics8::ShowScene() {
    if (!device->drawingIntoScene) return;
    SDL_Renderer* renderer = device->renderer;
    SDL_SetRenderTarget(renderer, nullptr);
    device->drawingIntoScene = false;
    // Black bars where the window's shape differs from the scene's.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (SDL_RenderCopy(renderer, device->scene, nullptr, nullptr) != 0) log.Write("FAILED - Draw Primitive\n");
}

void CDirectGraphics8::SetSkipUnchangedFrames(bool on) { device->draws.SetSkipUnchanged(on); }

void CDirectGraphics8::RedrawNextFrame() { device->draws.RedrawNext(); }

bool CDirectGraphics8::SetVSync(bool on) {
    return device->renderer && SDL_RenderSetVSync(device->renderer, on ? 1 : 0) == 0;
}

bool CDirectGraphics8::ReadPixels(std::vector<uint32_t>& argb) const {
    if (!device->renderer) return false;
    IssueRecordedDraws();
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(device->renderer, &outputWidth, &outputHeight) != 0) return false;
    // Drawing into the scene's texture, the output is the scene.
    if (device->drawingIntoScene) SDL_QueryTexture(device->scene, nullptr, nullptr, &outputWidth, &outputHeight);
    // Only an unscaled output holds the scene pixel for pixel.
    if (outputWidth != static_cast<int>(displayWidth) || outputHeight != static_cast<int>(displayHeight)) return false;
    argb.resize(static_cast<size_t>(outputWidth) * outputHeight);
    return SDL_RenderReadPixels(device->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), outputWidth * 4) == 0;
}

bool CDirectGraphics8::HasDisplayMode() const { return device->renderer != nullptr; }

SDL_Renderer* SdlGraphics::Renderer(const CDirectGraphics8& graphics) { return graphics.device->renderer; }

std::shared_ptr<CTexture> SdlGraphics::CreateTexture(CDirectGraphics8& graphics, SDL_Surface* surface, bool opaque) {
    SDL_Renderer* renderer = graphics.device->renderer;
    if (!renderer || !surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pictures are already at their drawn size; smooth sampling only matters when the scene is
    // scaled up to a large screen.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<CTexture>(texture, graphics.rendererAlive, opaque);
}

std::unique_ptr<CSprite> CDirectGraphics8::LoadSprite(float left, float top, float right, float bottom,
                                                      const char* fileName, uint8_t red, uint8_t green, uint8_t blue,
                                                      uint8_t alpha) {
    auto sprite = std::make_unique<CSprite>();
    sprite->left = left;
    sprite->top = top;
    sprite->right = right;
    sprite->bottom = bottom;
    sprite->SetColor(red, green, blue, alpha);
    sprite->pictureName = fileName ? fileName : "";
    const int width = static_cast<int>(std::fabs(right - left));
    const int height = static_cast<int>(std::fabs(bottom - top));
    sprite->texture = textures.Load(*this, Paths::Resolve(fileName ? fileName : ""), width, height);
    if (!sprite->texture) log.Write("FAIL TO LOAD TEXTURE");
    return sprite;
}

bool CDirectGraphics8::DrawSprite(const CSprite& sprite) {
    // Touching an edge still counts as on screen.
    if (sprite.right < 0 || static_cast<float>(displayWidth) < sprite.left || sprite.bottom < 0 ||
        static_cast<float>(displayHeight) < sprite.top) {
        return false;
    }
    const SDL_Color color{static_cast<Uint8>(sprite.color >> 16), static_cast<Uint8>(sprite.color >> 8),
                          static_cast<Uint8>(sprite.color), static_cast<Uint8>(sprite.color >> 24)};
    const float vTop = sprite.upright ? 0.0f : 1.0f;
    const float vBottom = 1.0f - vTop;
    const SDL_Vertex corners[4] = {
        {{sprite.left, sprite.top}, color, {0, vTop}},
        {{sprite.right, sprite.top}, color, {1, vTop}},
        {{sprite.right, sprite.bottom}, color, {1, vBottom}},
        {{sprite.left, sprite.bottom}, color, {0, vBottom}},
    };
    if (drawnSprites)
        drawnSprites->push_back(
            {sprite.pictureName, sprite.left, sprite.top, sprite.right, sprite.bottom, sprite.color});
    if (!device->renderer) {
        log.Write("FAILED - Draw Primitive\n");
        return true;
    }
    device->draws.AddQuad(sprite.texture, color, corners);
    return true;
}

void SdlGraphics::CopyTexture(CDirectGraphics8& graphics, const std::shared_ptr<CTexture>& texture,
                              const SDL_Rect& source, const SDL_Rect& target, uint32_t argb) {
    if (!graphics.device->renderer || !texture) return;
    graphics.device->draws.AddCopy(texture, source, target,
                                   {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                                    static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)});
}
