#include "platform/texture_cache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/graphics.h"
#include "platform/picture.h"
#include "platform/sdl/graphics.h"

namespace {

// Pictures keep 8-bit alpha on a 32-bit display, 4-bit alpha on R5G6B5 and 1-bit otherwise.
uint32_t TextureFormatFor(uint32_t displayFormat) {
    switch (displayFormat) {
        case kFormatA8R8G8B8: return SDL_PIXELFORMAT_ARGB8888;
        case kFormatR5G6B5: return SDL_PIXELFORMAT_ARGB4444;
        default: return SDL_PIXELFORMAT_ARGB1555;
    }
}

}  // namespace

std::shared_ptr<CTexture> CTextureCache::Load(CDirectGraphics8& graphics, const std::string& path, int width,
                                              int height) {
    if (!graphics.HasDisplayMode()) return nullptr;
    auto key = std::make_tuple(path, width, height);
    if (auto found = textures.find(key); found != textures.end()) {
        if (std::shared_ptr<CTexture> shared = found->second.lock()) return shared;
    }
    CPicture picture;
    if (!ReadPicture(path, picture).empty()) return nullptr;
    ApplyBlackColorKey(picture);
    // A zero size takes the file's own.
    CPicture sized = ResamplePicture(picture, width > 0 ? width : picture.width, height > 0 ? height : picture.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(sized.argb.data(), sized.width, sized.height, 32,
                                                              sized.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Reduce the picture to the display's texture precision before handing it to SDL.
    SDL_Surface* reduced = SDL_ConvertSurfaceFormat(surface, TextureFormatFor(graphics.Format()), 0);
    SDL_FreeSurface(surface);
    const bool opaque = std::all_of(sized.argb.begin(), sized.argb.end(), [](uint32_t p) { return p >> 24 == 0xFF; });
    std::shared_ptr<CTexture> texture = SdlGraphics::CreateTexture(graphics, reduced, opaque);
    SDL_FreeSurface(reduced);
    if (texture) textures[key] = texture;
    return texture;
}
