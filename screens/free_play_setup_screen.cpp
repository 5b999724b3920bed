#include "screens/free_play_setup_screen.h"

#include "gui/widget_factory.h"
#include "screens/match_setup.h"

int32_t CFreePlaySetupScreen::boardChoice = 0;

void AddBoardBanners(CGuiContainer& panel, CGuiBanner* (&banners)[3]) {
    static constexpr CWidgetSpec kSpecs[3] = {
        {80, 100, 143, 163, "Graphics\\Gui\\Map Mist Mountain Button", 63, 63},
        {224, 100, 287, 163, "Graphics\\Gui\\Map Dungeon Button", 63, 63},
        {368, 100, 431, 163, "Graphics\\Gui\\Map River Of Life Button", 63, 63},
    };
    for (int i = 0; i < 3; ++i) banners[i] = panel.AddBanner(MakeBanner(panel.graphics, panel.audio, kSpecs[i]));
}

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
    static constexpr CWidgetSpec kSkills[3] = {
        {32, 200, 159, 231, "Graphics\\Gui\\Blue Marble Button Initiate", 127, 31},
        {191, 200, 318, 231, "Graphics\\Gui\\Blue Marble Button Disciple", 127, 31},
        {350, 200, 477, 231, "Graphics\\Gui\\Blue Marble Button Corvane", 127, 31},
    };
    for (int i = 0; i < 3; ++i) skillButtons[i] = AddButton(MakeButton(graphics, audio, kSkills[i]));
    nameBox = AddInputBox(std::make_unique<CGuiInputBox>(
        224, 25, 351, 56, 227, 28, 348, 53, LoadPicture(graphics, 127, 31, "Graphics\\Gui\\Blue Input Box.bmp"),
        "Player"));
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
    ChooseBoard(boardBanners, boardChoice);

    // The last pushed button in the order Initiate, Disciple, Corvane decides.
    int32_t skill = 0;
    for (int i = 0; i < 3; ++i)
        if (skillButtons[i] && skillButtons[i]->pressed) skill = i + 1;
    if (skill == 0) return true;

    auto setup = std::make_unique<CMatchSetup>();
    setup->loaded = 0;
    setup->tournament = 0;
    setup->board = BoardOrDefault(boardChoice);
    CopyText(setup->playerOneName, nameBox ? nameBox->text : std::string());
    setup->playerOneKind = kPlayerHuman;
    CopyText(setup->playerTwoName, DrawOpponentName());
    setup->playerTwoKind = skill;
    g_currentMatchSetup = std::move(setup);

    SetNextId(kScreenMatch);
    for (auto* button : skillButtons)
        if (button) button->pressed = 0;
    return true;
}
