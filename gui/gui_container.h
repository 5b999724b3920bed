// The base of every drawable layer: each screen and the game object. It holds the layer's
// rectangle and place in the engine's render list, the devices the engine lends it when it is
// registered, its active flag, and the widgets shown on it. Widgets never call their screen: the
// screen reads their state after DispatchInput.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_button.h"
#include "gui/gui_index_box.h"
#include "gui/gui_input_box.h"
#include "gui/widget_list.h"
#include "platform/render_layer.h"

class CGuiContainer : public CRenderLayer {
public:
    CGuiContainer() = default;

    // Advances and draws the layer for one frame; false asks the game to close. The base version
    // does nothing when inactive, else dispatches input and draws the widgets; true.
    bool Update() override;
    virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual bool Load();    // true
    virtual bool Unload();  // destroys every widget and empties the widget lists; true
    virtual void Activate() { active = true; }
    virtual void Deactivate() { active = false; }

    // The engine's font, through the pointer to its font field; null before registration.
    CFont* Font() const { return font ? font->get() : nullptr; }

    // Widgets. The container owns them; each Add links the widget in at the head of its list (so
    // walks visit the newest first) and returns it for the screen's own non-owning pointer.
    CGuiButton* AddButton(std::unique_ptr<CGuiButton> button) { return buttons.Add(std::move(button)); }
    CGuiBanner* AddBanner(std::unique_ptr<CGuiBanner> banner) { return banners.Add(std::move(banner)); }
    CGuiIndexBox* AddIndexBox(std::unique_ptr<CGuiIndexBox> box) { return indexBoxes.Add(std::move(box)); }
    CGuiInputBox* AddInputBox(std::unique_ptr<CGuiInputBox> box) { return inputBoxes.Add(std::move(box)); }

    // Once per frame, before the screen reads its widgets: polls the mouse again and hands the
    // left button to every widget under it (no widget takes a click from another), moves the
    // keyboard focus to the input box clicked, and gives the focused input box the keyboard.
    void DispatchInput();
    // Once per frame, after the screen's background: buttons, then banners, index boxes and input
    // boxes, each list newest first, so later kinds lie on top.
    void DrawWidgets();
    // Destroys every widget of the four lists.
    void ClearWidgets();

    // The four widget lists, newest first.
    CWidgetList<CGuiButton> buttons;
    CWidgetList<CGuiBanner> banners;
    CWidgetList<CGuiIndexBox> indexBoxes;
    CWidgetList<CGuiInputBox> inputBoxes;

    // Window pixels; widget positions are relative to left/top.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
