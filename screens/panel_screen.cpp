/*
 * Shares the stone background and label drawing among all panels; the background is loaded before
 * CreateWidgets and freed before ReleaseWidgets.
 */
#include "screens/panel_screen.h"

#include <cstdlib>

#include "core/tick.h"
#include "gui/widget_factory.h"
#include "platform/graphics.h"

CPanelScreen::CPanelScreen(CEngine* panelEngine, CRunState& runState)
    : CScreen(panelEngine, kPanelPlace), run(runState) {}

void CPanelScreen::LoadContents() {
    background = LoadPicture(graphics, 511, 255, "Graphics\\Gui\\Stone Background.bmp");
    CreateWidgets();
}

void CPanelScreen::UnloadContents() {
    background.reset();
    ReleaseWidgets();
}

void CPanelScreen::DrawBackground() {
    if (!background || !graphics) return;
    background->SetPosition(static_cast<float>(left), static_cast<float>(top));
    graphics->DrawSprite(*background);
}

void CPanelScreen::DrawLabel(const char* text, const CRect& rect) {
    CFont* textFont = Font();
    if (!textFont) return;
    // Offsets by the panel corner: {160, 30, 223, 75} on a panel at 150, 20 draws at {310, 50,
    // 373, 95}.
    const CRect onScreen{rect.left + left, rect.top + top, rect.right + left, rect.bottom + top};
    textFont->DrawTextA(text, -1, onScreen, 0, 0xFFFFFF00);
}

const char* DrawOpponentName() {
    // Because the generator is reseeded on each call, two draws in the same tick give the same
    // name.
    std::srand(Tick::Now());
    return kOpponentNames[std::rand() % 10];
}
