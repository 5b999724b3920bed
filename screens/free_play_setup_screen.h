// The free-play panel: the player's name, one of the three boards and a skill level; a skill
// button starts a game against a computer opponent with a name drawn at random.
#pragma once

#include "screens/panel_screen.h"

class CFreePlaySetupScreen : public CPanelScreen {
public:
    using CPanelScreen::CPanelScreen;

    bool Update() override;

    CGuiBanner* boardBanners[3] = {};  // Mist Mountain, Dungeon, River Of Life
    CGuiButton* skillButtons[3] = {};  // Initiate, Disciple, Corvane
    CGuiInputBox* nameBox = nullptr;

protected:
    void CreateWidgets() override;
    void ReleaseWidgets() override;
};

// The board banners' choice, shared by the free-play and two-player panels: a banner that is on
// while the choice is not its board becomes the choice and turns the other two off.
void ChooseBoard(CGuiBanner* const (&banners)[3], int32_t& choice);
// The three board banners of a setup panel, in board order.
void AddBoardBanners(CGuiContainer& panel, CGuiBanner* (&banners)[3]);
// The board a new game is played on: the choice, or the Dungeon while none was made.
inline int32_t BoardOrDefault(int32_t choice) { return choice == 0 ? 2 : choice; }
