// The two-player panel: two names and a board for two people sharing the mouse; Play starts
// their game.
#pragma once

#include "screens/panel_screen.h"

class CTwoPlayerSetupScreen : public CPanelScreen {
public:
    using CPanelScreen::CPanelScreen;

    bool Update() override;

    CGuiBanner* boardBanners[3] = {};
    CGuiInputBox* firstNameBox = nullptr;
    CGuiInputBox* secondNameBox = nullptr;
    CGuiButton* playButton = nullptr;

protected:
    void CreateWidgets() override;
    void ReleaseWidgets() override;
};
