// The pictures the device has on its renderer, by file and size: a sprite that loads a file at a
// size some sprite already shows shares that texture instead of reading the file again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

class CDirectGraphics8;
class CTexture;  // a picture on the renderer (platform/sdl/texture.h)

class CTextureCache {
public:
    // The BMP at `path` (on disk) as a texture of width x height (a zero side takes the file's
    // own): pure black made transparent, resampled, and reduced to the precision of the
    // display's format. Null without a display mode or when the file cannot be read.
    std::shared_ptr<CTexture> Load(CDirectGraphics8& graphics, const std::string& path, int width, int height);
    // Forgets every texture, as the renderer that made them goes.
    void Clear() { textures.clear(); }

private:
    // Kept only while some sprite uses them: a picture no longer shown is read again.
    std::map<std::tuple<std::string, int, int>, std::weak_ptr<CTexture>> textures;
};
