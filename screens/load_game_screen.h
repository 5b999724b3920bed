// The load-game panel: the saved games listed newest on top; Play continues the chosen one, on its
// tournament ladder stage when it is a tournament game.
#pragma once

#include "screens/panel_screen.h"

class CLoadGameScreen : public CPanelScreen {
public:
    using CPanelScreen::CPanelScreen;

    bool Update() override;

    CGuiIndexBox* savesBox = nullptr;
    CGuiButton* playButton = nullptr;

protected:
    void CreateWidgets() override;
    void ReleaseWidgets() override;

private:
    // Reads the chosen saved game once and hands it, in the run's pending match setup, to the match
    // screen; false, starting nothing, when the game cannot be read or its name is not a plain file
    // name in the saves folder.
    bool SetUpMatchFrom(const std::string& name);
};
