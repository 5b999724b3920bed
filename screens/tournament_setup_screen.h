// The tournament panel: the player's name and a skill level; a skill button starts a three-game
// tournament against one computer opponent with a name drawn at random.
#pragma once

#include "players/player.h"
#include "screens/panel_screen.h"

struct CMatchSetup;
struct CRunState;

class CTournamentSetupScreen : public CPanelScreen {
public:
    using CPanelScreen::CPanelScreen;

    bool Update() override;

    CGuiButton* skillButtons[3] = {};  // Initiate, Disciple, Corvane
    CGuiInputBox* nameBox = nullptr;

protected:
    void CreateWidgets() override;
    void ReleaseWidgets() override;
};

// The three skill buttons of a setup panel, in skill order.
void AddSkillButtons(CGuiContainer& panel, CGuiButton* (&buttons)[3]);
// The skill of the last pushed button in the order Initiate, Disciple, Corvane; 0 when none is.
PlayerKind PushedSkill(CGuiButton* const (&buttons)[3]);
void ReleaseButtons(CGuiButton* const (&buttons)[3]);
// Makes the run's pending match setup a new game of the named human against a computer of `skill`
// with a name drawn at random.
CMatchSetup& SetUpGameAgainstComputer(CRunState& run, const CGuiInputBox* nameBox, PlayerKind skill, bool tournament);
// The name box both setup panels with a single player show, holding "Player".
CGuiInputBox* AddPlayerNameBox(CGuiContainer& panel);
