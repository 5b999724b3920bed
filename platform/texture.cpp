#include "platform/sdl/texture.h"

#include <SDL.h>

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
