// The base of every drawable layer: each screen and the game object. It holds the layer's
// rectangle and place in the engine's render list, the devices the engine lends it when it is
// registered, its active flag, and (with the widgets) the widgets shown on it.
#pragma once

#include <cstdint>
#include <memory>

class CDirectGraphics8;
class CDirectAudio8;
class CKeyboard;
class CMouse;
class CFont;

class CGuiContainer {
public:
    CGuiContainer() = default;
    virtual ~CGuiContainer() = default;
    CGuiContainer(const CGuiContainer&) = delete;
    CGuiContainer& operator=(const CGuiContainer&) = delete;

    // Advances and draws the layer for one frame; false asks the game to close. The base version
    // does nothing when inactive and returns true.
    virtual bool Update();
    virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual bool Load();     // true
    virtual bool Unload();   // empties the widget lists; true
    virtual void Activate() { active = 1; }
    virtual void Deactivate() { active = 0; }

    // The engine's font, through the pointer to its font field; null before registration.
    CFont* Font() const { return font ? font->get() : nullptr; }

    // ---- Widgets: the four widget lists, AddButton/AddBanner/AddIndexBox/AddInputBox,
    // ---- DispatchInput and DrawWidgets are added here with the widgets.

    // Window pixels; widget positions are relative to left/top.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t layer = 0;   // 0..25; 25 is drawn first (at the back), 0 last (in front)

    // Lent by CEngine::AddToRenderList, never owned.
    CDirectGraphics8* graphics = nullptr;
    CDirectAudio8* audio = nullptr;
    CKeyboard* keyboard = nullptr;
    CMouse* mouse = nullptr;
    const std::unique_ptr<CFont>* font = nullptr;   // the engine's font field

    uint8_t active = 0;   // 1: the render list updates and draws this layer
};
