// A picture on the renderer, for platform/ only (and tests and benchmarks that draw with SDL
// directly): what a sprite or a line of text draws.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

struct SDL_Texture;

// A picture resampled to one size; shared by the sprites that load the same file at that size.
// It lets go of its texture only while the renderer that made it still exists.
class CTexture {
public:
    CTexture(SDL_Texture* newTexture, std::weak_ptr<const void> newRenderer, bool newOpaque = false)
        : texture(newTexture), renderer(std::move(newRenderer)), opaque(newOpaque) {}
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;
    SDL_Texture* Get() const { return texture; }
    // Blending only where it can change a pixel: an opaque picture drawn at full alpha is copied.
    void UseBlending(uint8_t vertexAlpha);

private:
    SDL_Texture* texture;
    std::weak_ptr<const void> renderer;
    bool opaque;  // every pixel has full alpha
    bool blending = true;
};
