/*
 * Builds the two-player panel with three board banners, two name boxes and Play. Each Update draws
 * the labels, stores the board choice in the run state, dispatches input, and on Play writes a
 * human-versus-human match setup and asks for the match screen.
 */
#include "screens/two_player_setup_screen.h"

#include "gui/widget_factory.h"
#include "screens/free_play_setup_screen.h"
#include "screens/match_setup.h"
#include "screens/run_state.h"

void CTwoPlayerSetupScreen::CreateWidgets() {
    AddBoardBanners(*this, boardBanners);
    firstNameBox = AddInputBox(
        std::make_unique<CGuiInputBox>(106, 25, 233, 56, 109, 28, 230, 53,
                                       LoadPicture(graphics, 127, 31, "Graphics\\Gui\\Blue Input Box.bmp"), "Player1"));
    secondNameBox = AddInputBox(
        std::make_unique<CGuiInputBox>(339, 25, 466, 56, 342, 28, 463, 53,
                                       LoadPicture(graphics, 127, 31, "Graphics\\Gui\\Blue Input Box.bmp"), "Player2"));
    playButton =
        AddButton(MakeButton(graphics, audio, {350, 200, 477, 231, "Graphics\\Gui\\Blue Marble Button Play", 127, 31}));
}

// Only the borrowed pointers are cleared; the null checks in Update then keep a released panel
// idle and give empty names.
void CTwoPlayerSetupScreen::ReleaseWidgets() {
    for (auto& banner : boardBanners) banner = nullptr;
    firstNameBox = secondNameBox = nullptr;
    playButton = nullptr;
}

bool CTwoPlayerSetupScreen::Update() {
    DrawBackground();
    DrawLabel("Name ", {42, 30, 106, 60});
    DrawLabel("Name ", {276, 30, 340, 60});
    DrawLabel("Choose where to challenge...", {106, 75, 406, 125});
    // The choice is taken before this frame's input, so a banner turned on now counts next frame.
    ChooseBoard(boardBanners, run.twoPlayerBoard);
    DispatchInput();
    DrawWidgets();
    // Without a Play button the panel never leaves, whatever else is pressed.
    if (!playButton || !playButton->pressed) return true;

    auto setup = std::make_unique<CMatchSetup>();
    setup->tournament = 0;
    // The board comes from the run's stored choice, not from the banners directly, so it keeps the
    // choice made before this frame's input.
    setup->board = BoardOrDefault(run.twoPlayerBoard);
    setup->playerOneName = FittedName(firstNameBox ? firstNameBox->text : std::string());
    setup->playerOneKind = kPlayerHuman;
    setup->playerTwoName = FittedName(secondNameBox ? secondNameBox->text : std::string());
    setup->playerTwoKind = kPlayerHuman;
    // Replaces any pending setup; the match screen reads it from the run state.
    run.matchSetup = std::move(setup);

    SetNextId(kScreenMatch);
    // Clearing the press keeps the next Update from writing the same setup again.
    playButton->pressed = false;
    return true;
}
