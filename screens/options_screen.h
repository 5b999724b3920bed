// The options panel: a three-segment slider that sets the mouse sensitivity to 1.0, 1.5 or 2.0 for
// the rest of the run, acting on the mouse at once.
#pragma once

#include "screens/panel_screen.h"

class COptionsScreen : public CPanelScreen {
public:
    using CPanelScreen::CPanelScreen;

    bool Update() override;

    static constexpr float kSensitivities[3] = {1.0f, 1.5f, 2.0f};

    CGuiBanner* segments[3] = {};  // Left, Center, Right

protected:
    void CreateWidgets() override;
    void ReleaseWidgets() override;
};
