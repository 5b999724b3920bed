/*
 * Lists the saved games named in the saves list. When Play is pressed with a row selected, it
 * reads that game into a new match setup held by the run state and asks for the match or
 * tournament match screen. The list is read on every load; the save file itself is read only on
 * Play.
 */
#include "screens/load_game_screen.h"

#include <cstdio>

#include "core/paths.h"
#include "gui/widget_factory.h"
#include "saves/saved_game.h"
#include "screens/match_setup.h"
#include "screens/run_state.h"

void CLoadGameScreen::CreateWidgets() {
    savesBox = AddIndexBox(std::make_unique<CGuiIndexBox>(
        32, 39, 287, 231, 63, 70, 256, 200, 31,
        LoadPicture(graphics, 255, 255, "Graphics\\Gui\\Blue Marble Index Box.bmp"),
        LoadPicture(graphics, 31, 31, "Graphics\\Gui\\Blue Marble Index Box Button.bmp"),
        LoadPicture(graphics, 31, 31, "Graphics\\Gui\\Blue Marble Index Box Button Pushed.bmp"),
        LoadPreparedSound(audio, kClickSound), LoadPreparedSound(audio, kClickSound)));
    // Read afresh on every load, so games saved during the run are listed; rows go in at the head,
    // so the last saved game is on top.
    const SavesListRead list = ReadSavesList(Paths::Resolve("Saves\\SavesList.csl"));
    // A read error is reported, but whatever names were read are still listed.
    if (!list.error.empty()) std::fprintf(stderr, "Corvane Chess: %s\n", list.error.c_str());
    // Every line is listed, as the list says; Play refuses a name no save could have written.
    for (const std::string& name : list.names) savesBox->AddItem(nullptr, nullptr, name.c_str());
    playButton =
        AddButton(MakeButton(graphics, audio, {350, 200, 477, 231, "Graphics\\Gui\\Blue Marble Button Play", 127, 31}));
}

void CLoadGameScreen::ReleaseWidgets() {
    savesBox = nullptr;
    playButton = nullptr;
}

bool CLoadGameScreen::SetUpMatchFrom(const std::string& name) {
    if (!IsUsableSaveName(name)) {
        std::fprintf(stderr, "Corvane Chess: %s is not a saved game's name\n", QuotedName(name).c_str());
        return false;
    }
    SavedGameRead read = ReadSavedGame(Paths::Resolve("Saves\\" + name));
    if (!read) {
        std::fprintf(stderr, "Corvane Chess: cannot continue \"%s\": %s\n", name.c_str(), read.error.c_str());
        return false;
    }
    auto setup = std::make_unique<CMatchSetup>();
    // The read game is moved into the setup, and saved refers to that stored copy rather than to
    // read.
    const SavedGame& saved = setup->savedGame.emplace(std::move(*read.game));
    setup->playerOneName = FittedName(saved.players[0].name);
    setup->playerOneKind = saved.players[0].skill;
    setup->playerTwoName = FittedName(saved.players[1].name);
    setup->playerTwoKind = saved.players[1].skill;
    setup->tournament = saved.tournamentGame;
    setup->ladderStage = saved.theme;
    // Only a tournamentGame of exactly 1 goes to the tournament match screen.
    SetNextId(saved.tournamentGame == 1 ? kScreenTournamentMatch : kScreenMatch);
    // Any setup already pending in the run is replaced and freed.
    run.matchSetup = std::move(setup);
    return true;
}

bool CLoadGameScreen::Update() {
    DrawBackground();
    DispatchInput();
    DrawWidgets();
    if (!playButton || !playButton->pressed) return true;
    const char* selected = savesBox ? savesBox->GetSelectedText() : nullptr;
    if (selected) SetUpMatchFrom(selected);
    // The press is cleared whether or not the load worked, so a failed load is not retried every
    // frame.
    playButton->pressed = false;
    return true;
}
