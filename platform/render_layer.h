// What the engine's render list holds: a layer of the scene with its place (0..25), whether it is
// drawn, and the devices the engine lends it when it joins the list. Screens and the game object
// are layers; the engine knows them only through this base.
#pragma once

#include <cstdint>
#include <memory>

class CDirectGraphics8;
class CDirectAudio8;
class CKeyboard;
class CMouse;
class CFont;

class CRenderLayer {
public:
    CRenderLayer() = default;
    virtual ~CRenderLayer() = default;
    CRenderLayer(const CRenderLayer&) = delete;
    CRenderLayer& operator=(const CRenderLayer&) = delete;

    // Advances and draws the layer for one frame; false asks the game to close.
    virtual bool Update() = 0;

    int32_t layer = 0;    // 0..25; 25 is drawn first (at the back), 0 last (in front)
    bool active = false;  // the render list updates and draws this layer

    // Lent when the layer joins the render list (CRenderListEntry), never owned.
    CDirectGraphics8* graphics = nullptr;
    CDirectAudio8* audio = nullptr;
    CKeyboard* keyboard = nullptr;
    CMouse* mouse = nullptr;
    const std::unique_ptr<CFont>* font = nullptr;  // the engine's font field
};
