// The SDL side of the drawing device, for platform/ only (and tests and benchmarks that draw with
// SDL directly): the textures behind the sprites and the renderer the font draws with.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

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

struct SdlGraphics {
    // The device's renderer; null without a display mode.
    static SDL_Renderer* Renderer(const CDirectGraphics8& graphics);
    // A texture of the surface for the device's renderer, alpha-blended; none without a display
    // mode.
    static std::shared_ptr<CTexture> CreateTexture(CDirectGraphics8& graphics, SDL_Surface* surface,
                                                   bool opaque = false);
    // Draws the `source` part of the texture at `target`, its colour multiplied by `argb`, in
    // order with the frame's sprites.
    static void CopyTexture(CDirectGraphics8& graphics, const std::shared_ptr<CTexture>& texture,
                            const SDL_Rect& source, const SDL_Rect& target, uint32_t argb);
};
