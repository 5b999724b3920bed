// The SDL side of the drawing device, for platform/ only (and tests and benchmarks that draw with
// SDL directly): the textures behind the sprites and the renderer the font draws with.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics.h"
#include "platform/sdl/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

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
