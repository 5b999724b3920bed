/*
 * Builds the tournament panel along with helpers that other single-player setup panels share: the
 * three skill buttons, the name box, finding the pushed skill and writing the run's pending match
 * setup. Each Update draws, dispatches input, and when a skill button is pressed stores a
 * tournament setup and asks for the tournament match screen.
 */
#include "screens/tournament_setup_screen.h"

#include "gui/widget_factory.h"
#include "screens/match_setup.h"
#include "screens/run_state.h"

void AddSkillButtons(CGuiContainer& panel, CGuiButton* (&buttons)[3]) {
    static constexpr CWidgetLayout kSkills[3] = {
        {32, 200, 159, 231, "Graphics\\Gui\\Blue Marble Button Initiate", 127, 31},
        {191, 200, 318, 231, "Graphics\\Gui\\Blue Marble Button Disciple", 127, 31},
        {350, 200, 477, 231, "Graphics\\Gui\\Blue Marble Button Corvane", 127, 31},
    };
    for (int i = 0; i < 3; ++i) buttons[i] = panel.AddButton(MakeButton(panel.graphics, panel.audio, kSkills[i]));
}

// Later buttons win: with Initiate and Corvane both pressed, the result is kPlayerInitiate + 2.
PlayerKind PushedSkill(CGuiButton* const (&buttons)[3]) {
    PlayerKind skill = kPlayerHuman;
    for (int i = 0; i < 3; ++i)
        if (buttons[i] && buttons[i]->pressed) skill = static_cast<PlayerKind>(kPlayerInitiate + i);
    return skill;
}

void ReleaseButtons(CGuiButton* const (&buttons)[3]) {
    for (CGuiButton* button : buttons)
        if (button) button->pressed = false;
}

// Replaces any pending setup. A missing name box gives the name fitted from an empty string, and
// the board is left to CMatchSetup's own value.
CMatchSetup& SetUpGameAgainstComputer(CRunState& run, const CGuiInputBox* nameBox, PlayerKind skill, bool tournament) {
    auto setup = std::make_unique<CMatchSetup>();
    setup->tournament = tournament;
    setup->playerOneName = FittedName(nameBox ? nameBox->text : std::string());
    setup->playerOneKind = kPlayerHuman;
    setup->playerTwoName = FittedName(DrawOpponentName());
    setup->playerTwoKind = skill;
    run.matchSetup = std::move(setup);
    return *run.matchSetup;
}

CGuiInputBox* AddPlayerNameBox(CGuiContainer& panel) {
    return panel.AddInputBox(std::make_unique<CGuiInputBox>(
        224, 25, 351, 56, 227, 28, 348, 53, LoadPicture(panel.graphics, 127, 31, "Graphics\\Gui\\Blue Input Box.bmp"),
        "Player"));
}

void CTournamentSetupScreen::CreateWidgets() {
    AddSkillButtons(*this, skillButtons);
    nameBox = AddPlayerNameBox(*this);
}

// Only the borrowed pointers are cleared; PushedSkill and SetUpGameAgainstComputer check for null,
// so a call after release finds no skill and no name.
void CTournamentSetupScreen::ReleaseWidgets() {
    for (auto& button : skillButtons) button = nullptr;
    nameBox = nullptr;
}

bool CTournamentSetupScreen::Update() {
    DrawBackground();
    DrawLabel("Name:", {160, 30, 223, 75});
    DrawLabel("... at what skill level? ", {136, 170, 410, 220});
    DispatchInput();
    DrawWidgets();
    const PlayerKind skill = PushedSkill(skillButtons);
    if (skill == kPlayerHuman) return true;

    // The tournament screen chooses the boards itself.
    SetUpGameAgainstComputer(run, nameBox, skill, true);

    SetNextId(kScreenTournamentMatch);
    // Releasing after the request makes the next Update return early, instead of drawing another
    // opponent and writing a second setup.
    ReleaseButtons(skillButtons);
    return true;
}
