#include "gui/gui_container.h"

bool CGuiContainer::Update() {
    if (!active) return true;
    // DispatchInput and DrawWidgets run here once the widget lists exist.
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
    // Destroys the widgets of the four lists once they exist.
    return true;
}
