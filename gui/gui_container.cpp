#include "gui/gui_container.h"

#include "platform/input.h"

bool CGuiContainer::Update() {
    if (!active) return true;
    DispatchInput();
    // Input may have deactivated the layer; an inactive layer draws nothing.
    DrawWidgets();
    return true;
}

void CGuiContainer::SetRect(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom) {
    left = newLeft;
    top = newTop;
    right = newRight;
    bottom = newBottom;
}

bool CGuiContainer::Load() { return true; }

bool CGuiContainer::Unload() {
    ClearWidgets();
    return true;
}

void CGuiContainer::DispatchInput() {
    if (!active) return;
    if (mouse) {
        // A second poll in the frame: the engine polled once already at its start.
        mouse->Update();
        const int32_t mx = mouse->x - left;
        const int32_t my = mouse->y - top;
        if (mouse->IsButtonDown(0)) {
            buttons.ForEach([&](CGuiButton& button) {
                if (button.Contains(mx, my)) button.Press(audio);
            });
            banners.ForEach([&](CGuiBanner& banner) {
                if (banner.Contains(mx, my)) banner.Toggle(audio);
            });
            indexBoxes.ForEach([&](CGuiIndexBox& box) {
                if (box.Contains(mx, my)) box.Click(audio, mx, my);
            });
            inputBoxes.ForEach([&](CGuiInputBox& box) {
                box.focused = box.Contains(mx, my) ? 1 : 0;
                if (box.focused) box.KeyInput(keyboard);
            });
        }
    }
    // The focused box is offered the keyboard again; its own key delay stops a second character.
    inputBoxes.ForEach([&](CGuiInputBox& box) {
        if (box.focused) box.KeyInput(keyboard);
    });
}

void CGuiContainer::DrawWidgets() {
    if (!active) return;
    CFont* textFont = Font();
    buttons.ForEach([&](CGuiButton& button) { button.Draw(graphics, left, top); });
    banners.ForEach([&](CGuiBanner& banner) { banner.Draw(graphics, left, top); });
    indexBoxes.ForEach([&](CGuiIndexBox& box) { box.Draw(graphics, textFont, left, top); });
    inputBoxes.ForEach([&](CGuiInputBox& box) { box.Draw(graphics, textFont, left, top); });
}

void CGuiContainer::ClearWidgets() {
    buttons.Clear();
    banners.Clear();
    indexBoxes.Clear();
    inputBoxes.Clear();
}
