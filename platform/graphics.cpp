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

// One draw of a frame, kept until the frame is issued to the renderer: a textured quad (the
// sprites), a copy of part of a texture (the font's lines) or the clear.
struct DrawCommand {
    enum class Kind : uint8_t { kClear, kQuad, kCopy };
    Kind kind = Kind::kQuad;
    std::shared_ptr<CTexture> texture;  // kept alive so that no other picture can take its address
    SDL_Color color{};
    SDL_Vertex corners[4]{};
    SDL_Rect source{}, target{};

    bool operator==(const DrawCommand& other) const {
        return kind == other.kind && texture == other.texture && SameColor(color, other.color) &&
               std::memcmp(corners, other.corners, sizeof corners) == 0 && SameRect(source, other.source) &&
               SameRect(target, other.target);
    }
    static bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
    static bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
};

// The window, its renderer, and the frame being drawn. Draws are recorded and issued to the
// renderer at the end of the frame (or when the frame is read back), so a frame identical to the
// one on screen can be left unsent when the device is told to skip such frames.
struct CDirectGraphics8::Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<DrawCommand> frame;
    size_t issued = 0;                  // commands of `frame` already sent to the renderer
    std::vector<DrawCommand> onScreen;  // the last presented frame, while skipping is on
    // Where the window is larger than the scene, the scene is drawn at its own size into this
    // texture and scaled to the window once, at the end of the frame: every picture is already at
    // its drawn size, so no draw scales anything. Null where the renderer cannot draw into
    // textures; then draws are scaled one by one. It keeps the scene's size whatever the window's:
    // only the renderer's own picture of the window grows with it (held to the window's largest
    // size, platform/app.cpp) and shrinks again with it.
    SDL_Texture* scene = nullptr;
    bool drawingIntoScene = false;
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
    device->frame.clear();
    device->onScreen.clear();
    device->issued = 0;
    if (device->scene) SDL_DestroyTexture(device->scene);
    device->scene = nullptr;
    device->drawingIntoScene = false;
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
    if (device->renderer) {
        DrawCommand clear;
        clear.kind = DrawCommand::Kind::kClear;
        clear.color = {red, green, blue, alpha};
        device->frame.push_back(std::move(clear));
    }
    return true;
}

namespace {

// A sprite is an upright rectangle of one colour: a textured one goes as a copy, which renderers
// draw much faster than two triangles (the software one blits it), to the same pixels.
bool IssueQuad(SDL_Renderer* renderer, const DrawCommand& quad) {
    static const int kFan[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Vertex& topLeft = quad.corners[0];
    const SDL_Vertex& bottomRight = quad.corners[2];
    const SDL_FRect target{topLeft.position.x, topLeft.position.y, bottomRight.position.x - topLeft.position.x,
                           bottomRight.position.y - topLeft.position.y};
    SDL_Texture* texture = quad.texture ? quad.texture->Get() : nullptr;
    if (texture) quad.texture->UseBlending(quad.color.a);
    // A quad without a picture, or turned inside out by its edges, keeps the triangles.
    if (!texture || target.w <= 0 || target.h <= 0) {
        return SDL_RenderGeometry(renderer, texture, quad.corners, 4, kFan, 6) == 0;
    }
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    const bool upsideDown = topLeft.tex_coord.y != 0.0f;
    return SDL_RenderCopyExF(renderer, texture, nullptr, &target, 0.0, nullptr,
                             upsideDown ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE) == 0;
}

}  // namespace

void CDirectGraphics8::IssueRecordedDraws() const {
    SDL_Renderer* renderer = device->renderer;
    if (device->scene && !device->drawingIntoScene && OutputIsScaled()) {
        device->drawingIntoScene = SDL_SetRenderTarget(renderer, device->scene) == 0;
    }
    for (; device->issued < device->frame.size(); ++device->issued) {
        const DrawCommand& command = device->frame[device->issued];
        SDL_Texture* texture = command.texture ? command.texture->Get() : nullptr;
        bool drawn = true;
        switch (command.kind) {
            case DrawCommand::Kind::kClear:
                SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
                SDL_RenderClear(renderer);
                break;
            case DrawCommand::Kind::kQuad: drawn = IssueQuad(renderer, command); break;
            case DrawCommand::Kind::kCopy:
                SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
                SDL_SetTextureAlphaMod(texture, command.color.a);
                SDL_RenderCopy(renderer, texture, &command.source, &command.target);
                break;
        }
        if (!drawn) log.Write("FAILED - Draw Primitive\n");
    }
}

bool CDirectGraphics8::EndFrame() {
    if (!device->renderer) {
        log.Write("Could not end scene!\n");
        return false;
    }
    // Nothing of this frame has reached the renderer yet and it would draw exactly what is on
    // screen: presenting it again would only cost time.
    const bool unchanged =
        skipUnchangedFrames && !redrawWanted && device->issued == 0 && device->frame == device->onScreen;
    presented = !unchanged;
    if (presented) {
        IssueRecordedDraws();
        if (captureFrames && !ReadPixels(capturedFrame)) capturedFrame.clear();
        ShowScene();
        SDL_RenderPresent(device->renderer);
        ++presentedFrames;
        redrawWanted = false;
    }
    // The frame on screen is kept only for the comparison; otherwise its pictures are let go now.
    if (skipUnchangedFrames && presented) device->onScreen.swap(device->frame);
    device->frame.clear();
    device->issued = 0;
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

void CDirectGraphics8::SetSkipUnchangedFrames(bool on) {
    skipUnchangedFrames = on;
    device->onScreen.clear();
    redrawWanted = true;
}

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
    if (!device->renderer) {
        log.Write("FAILED - Draw Primitive\n");
        return true;
    }
    DrawCommand quad;
    quad.texture = sprite.texture;
    quad.color = color;
    std::copy(std::begin(corners), std::end(corners), quad.corners);
    device->frame.push_back(std::move(quad));
    return true;
}

void SdlGraphics::CopyTexture(CDirectGraphics8& graphics, const std::shared_ptr<CTexture>& texture,
                              const SDL_Rect& source, const SDL_Rect& target, uint32_t argb) {
    if (!graphics.device->renderer || !texture) return;
    DrawCommand copy;
    copy.kind = DrawCommand::Kind::kCopy;
    copy.texture = texture;
    copy.color = {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                  static_cast<Uint8>(argb >> 24)};
    copy.source = source;
    copy.target = target;
    graphics.device->frame.push_back(std::move(copy));
}
