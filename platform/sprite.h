// What the game draws its pictures with: a rectangle, a tint and a way up, and the picture itself.
// The drawing device (platform/graphics.h) loads sprites and draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CDirectGraphics8;
class CTexture;  // a picture on the renderer (platform/sdl/texture.h)

// A picture drawn as a quad in screen pixels. The picture is scaled to the quad's size once, when
// it is loaded; pure black in the file becomes transparent. A sprite whose file could not be read
// has no picture but still keeps its rectangle and draws (as a quad of its vertex colour).
class CSprite {
public:
    void SetPosition(float x, float y);  // moves the top-left corner; keeps width and height
    void AdjustEdges(float dLeft, float dTop, float dRight, float dBottom);  // adds to each edge
    void SetColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);  // multiplied in
    void SetFlipped(uint8_t upright);                                        // 1: as in the file; 0: upside down

    float Left() const { return left; }
    float Top() const { return top; }
    float Right() const { return right; }
    float Bottom() const { return bottom; }
    uint32_t Color() const { return color; }  // ARGB
    bool IsUpright() const { return upright; }
    bool HasPicture() const { return texture != nullptr; }
    // The game's name of the file it was loaded from ("Graphics\Game\Clouds1.bmp"), also when
    // the file could not be read.
    const std::string& PictureName() const { return pictureName; }

private:
    friend class CDirectGraphics8;
    std::shared_ptr<CTexture> texture;  // none when the file could not be read
    std::string pictureName;
    float left = 0, top = 0, right = 0, bottom = 0;
    uint32_t color = 0xFFFFFFFF;  // ARGB, the same on all four corners
    bool upright = true;
};
