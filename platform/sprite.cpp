/*
 * The sprite's setters: moving keeps the rectangle's size, the tint is packed into ARGB, and only
 * an argument of exactly 1 counts as upright.
 */
#include "platform/sprite.h"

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
