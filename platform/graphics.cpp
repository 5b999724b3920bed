#include "platform/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "core/paths.h"
#include "platform/picture.h"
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

// Pictures keep 8-bit alpha on a 32-bit display, 4-bit alpha on R5G6B5 and 1-bit otherwise.
uint32_t TextureFormatFor(uint32_t displayFormat) {
    switch (displayFormat) {
        case kFormatA8R8G8B8: return SDL_PIXELFORMAT_ARGB8888;
        case kFormatR5G6B5: return SDL_PIXELFORMAT_ARGB4444;
        default: return SDL_PIXELFORMAT_ARGB1555;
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

// The header is judged before SDL sets memory aside for the pixels it claims: a few damaged bytes
// could otherwise ask for gigabytes.
bool HeaderFits(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size < 0) return false;
    file.seekg(0);
    std::array<uint8_t, 64> start{};
    file.read(reinterpret_cast<char*>(start.data()), start.size());
    const auto read = static_cast<size_t>(file.gcount());
    return CheckPictureHeader(std::span(start.data(), read), static_cast<uint64_t>(size)).empty();
}

bool ReadPicture(const std::string& path, CPicture& picture) {
    if (!HeaderFits(path)) return false;
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    picture.width = argb->w;
    picture.height = argb->h;
    picture.argb.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(&picture.argb[static_cast<size_t>(y) * argb->w],
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace

struct CDirectGraphics8::Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

CTexture::~CTexture() {
    // A texture that outlived its renderer was already released with it.
    if (texture && !renderer.expired()) SDL_DestroyTexture(texture);
}

void CTexture::UseBlending(uint8_t vertexAlpha) {
    const bool wanted = !opaque || vertexAlpha != 255;
    if (wanted == blending) return;
    // The blend mode is taken into each queued draw, so switching it between draws is safe.
    SDL_SetTextureBlendMode(texture, wanted ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    blending = wanted;
}

void CSprite::SetPosition(float x, float y) {
    const float width = right - left;
    const float height = bottom - top;
    left = x;
    top = y;
    right = x + width;
    bottom = y + height;
}

void CSprite::AdjustEdges(float dLeft, float dTop, float dRight, float dBottom) {
    left += dLeft;
    top += dTop;
    right += dRight;
    bottom += dBottom;
}

void CSprite::SetColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    color = static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
            blue;
}

void CSprite::SetFlipped(uint8_t isUpright) { upright = isUpright == 1; }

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
    textureCache.clear();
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
    // The scene is always 800 x 600 (or the size asked for), scaled and letterboxed to the window.
    SDL_RenderSetLogicalSize(device->renderer, static_cast<int>(displayWidth), static_cast<int>(displayHeight));
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
    return true;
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
    SDL_RenderSetLogicalSize(device->renderer, 800, 600);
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
    if (device->renderer) {
        SDL_SetRenderDrawColor(device->renderer, red, green, blue, alpha);
        SDL_RenderClear(device->renderer);
    }
    return true;
}

bool CDirectGraphics8::EndFrame() {
    if (!device->renderer) {
        log.Write("Could not end scene!\n");
        return false;
    }
    if (captureFrames && !ReadPixels(capturedFrame)) capturedFrame.clear();
    SDL_RenderPresent(device->renderer);
    return true;
}

bool CDirectGraphics8::ReadPixels(std::vector<uint32_t>& argb) const {
    int outputWidth = 0, outputHeight = 0;
    if (!device->renderer || SDL_GetRendererOutputSize(device->renderer, &outputWidth, &outputHeight) != 0)
        return false;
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

std::shared_ptr<CTexture> CDirectGraphics8::LoadTexture(const std::string& path, int width, int height) {
    if (!device->renderer) return nullptr;
    auto key = std::make_tuple(path, width, height);
    if (auto found = textureCache.find(key); found != textureCache.end()) {
        if (std::shared_ptr<CTexture> shared = found->second.lock()) return shared;
    }
    CPicture picture;
    if (!ReadPicture(path, picture)) return nullptr;
    ApplyBlackColorKey(picture);
    // A zero size takes the file's own.
    CPicture sized = ResamplePicture(picture, width > 0 ? width : picture.width, height > 0 ? height : picture.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(sized.argb.data(), sized.width, sized.height, 32,
                                                              sized.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Reduce the picture to the display's texture precision before handing it to SDL.
    SDL_Surface* reduced = SDL_ConvertSurfaceFormat(surface, TextureFormatFor(displayFormat), 0);
    SDL_FreeSurface(surface);
    const bool opaque = std::all_of(sized.argb.begin(), sized.argb.end(), [](uint32_t p) { return p >> 24 == 0xFF; });
    std::shared_ptr<CTexture> texture = SdlGraphics::CreateTexture(*this, reduced, opaque);
    SDL_FreeSurface(reduced);
    if (texture) textureCache[key] = texture;
    return texture;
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
    const int width = static_cast<int>(std::fabs(right - left));
    const int height = static_cast<int>(std::fabs(bottom - top));
    sprite->texture = LoadTexture(Paths::Resolve(fileName ? fileName : ""), width, height);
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
    static const int kFan[6] = {0, 1, 2, 0, 2, 3};
    SDL_Texture* texture = nullptr;
    if (sprite.texture) {
        sprite.texture->UseBlending(color.a);
        texture = sprite.texture->Get();
    }
    if (!device->renderer || SDL_RenderGeometry(device->renderer, texture, corners, 4, kFan, 6) != 0) {
        log.Write("FAILED - Draw Primitive\n");
    }
    return true;
}
