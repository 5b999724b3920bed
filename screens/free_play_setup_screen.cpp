/*
 * Builds the free-play panel's widgets, keeps the chosen board in the run state and, once a skill
 * button is pushed, sets up a game against the computer on that board and asks for the match
 * screen. Widgets are created on load and their pointers nulled on unload. Each Update draws,
 * dispatches input, then reads the banners and the buttons.
 */
#include "screens/free_play_setup_screen.h"

#include "gui/widget_factory.h"
#include "screens/match_setup.h"
#include "screens/run_state.h"
#include "screens/tournament_setup_screen.h"

void AddBoardBanners(CGuiContainer& panel, CGuiBanner* (&banners)[3]) {
    static constexpr CWidgetLayout kBanners[3] = {
        {80, 100, 143, 163, "Graphics\\Gui\\Map Mist Mountain Button", 63, 63},
        {224, 100, 287, 163, "Graphics\\Gui\\Map Dungeon Button", 63, 63},
        {368, 100, 431, 163, "Graphics\\Gui\\Map River Of Life Button", 63, 63},
    };
    for (int i = 0; i < 3; ++i) banners[i] = panel.AddBanner(MakeBanner(panel.graphics, panel.audio, kBanners[i]));
}

// Trace: the choice is 1 with banner 0 on, and the player turns banner 2 on. Banner 0 is skipped
// because its board is already the choice. Banner 2 makes the choice 3 and turns banners 0 and 1
// off.
void ChooseBoard(CGuiBanner* const (&banners)[3], int32_t& choice) {
    for (int i = 0; i < 3; ++i) {
        const int32_t board = i + 1;
        if (!banners[i] || !banners[i]->IsOn() || choice == board) continue;
        choice = board;
        for (int j = 0; j < 3; ++j)
            if (j != i && banners[j]) banners[j]->SetOn(false);
    }
}

void CFreePlaySetupScreen::CreateWidgets() {
    AddBoardBanners(*this, boardBanners);
    AddSkillButtons(*this, skillButtons);
    nameBox = AddPlayerNameBox(*this);
}

void CFreePlaySetupScreen::ReleaseWidgets() {
    for (auto& banner : boardBanners) banner = nullptr;
    for (auto& button : skillButtons) button = nullptr;
    nameBox = nullptr;
}

bool CFreePlaySetupScreen::Update() {
    DrawBackground();
    DrawLabel("Name:", {160, 30, 223, 75});
    DrawLabel("Choose where to challenge...", {106, 75, 406, 125});
    DrawLabel("... at what skill level? ", {136, 170, 410, 220});
    DispatchInput();
    DrawWidgets();
    ChooseBoard(boardBanners, run.freePlayBoard);

    const PlayerKind skill = PushedSkill(skillButtons);
    // When the skill buttons give back kPlayerHuman, no game starts this frame.
    if (skill == kPlayerHuman) return true;

    SetUpGameAgainstComputer(run, nameBox, skill, false).board = BoardOrDefault(run.freePlayBoard);

    SetNextId(kScreenMatch);
    ReleaseButtons(skillButtons);
    return true;
}
