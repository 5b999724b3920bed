#include "screens/screen_manager.h"

#include "game/match_screen.h"
#include "game/tournament_screen.h"
#include "platform/engine.h"
#include "screens/free_play_setup_screen.h"
#include "screens/load_game_screen.h"
#include "screens/options_screen.h"
#include "screens/tournament_setup_screen.h"
#include "screens/two_player_setup_screen.h"

CScreenRegistry::~CScreenRegistry() = default;

bool CScreenRegistry::AddScreen(std::unique_ptr<CScreen> screen) {
    screens.push_front(std::move(screen));
    ++screenCount;
    return true;
}

bool CScreenRegistry::RemoveScreen(const CScreen* key) {
    // The active screen is never removed.
    if (key && key == activeScreen) return false;
    if (!key) return true;
    auto before = screens.before_begin();
    for (auto it = screens.begin(); it != screens.end(); before = it++) {
        if (*it && (*it)->HasSameId(*key)) {
            screens.erase_after(before);
            --screenCount;
            break;
        }
    }
    return true;
}

bool CScreenRegistry::SwitchTo(int32_t id) {
    CScreen key;
    key.SetId(id);
    CScreen* found = nullptr;
    for (const std::unique_ptr<CScreen>& screen : screens) {
        if (screen && screen->HasSameId(key)) {
            found = screen.get();
            break;
        }
    }
    // The old screen is always unloaded before the new one is loaded, also when they are the same.
    if (activeScreen) activeScreen->Unload();
    activeScreen = found;
    currentId = found ? found->GetId() : kScreenNone;
    if (!found) return false;
    found->Load();
    return true;
}

CScreenManager::CScreenManager(CEngine& engine) : engine(&engine) {
    CreateMainMenu();
    RegisterScreens();
}

CScreenManager::~CScreenManager() {
    if (mainMenu) {
        mainMenu->Unload();
        mainMenu.reset();
    }
}

void CScreenManager::CreateMainMenu() {
    mainMenu = std::make_unique<CMainMenuScreen>(engine);
    mainMenu->Load();
}

void CScreenManager::RegisterScreens() {
    // In this order. A request for an identifier none of them carries finds no screen and closes
    // whatever panel is open.
    Register<CFreePlaySetupScreen>(kScreenFreePlaySetup);
    Register<CTwoPlayerSetupScreen>(kScreenTwoPlayerSetup);
    Register<COptionsScreen>(kScreenOptions);
    Register<CLoadGameScreen>(kScreenLoadGame);
    Register<CMatchScreen>(kScreenMatch);
    Register<CTournamentScreen>(kScreenTournamentMatch);
    Register<CTournamentSetupScreen>(kScreenTournamentSetup);
}

bool CScreenManager::Update() {
    if (mainMenu && mainMenu->active && mainMenu->MenuRequest() != CurrentId()) SwitchTo(mainMenu->MenuRequest());
    if (ActiveScreen() && ActiveScreen()->GetNextId() != kScreenNone) SwitchTo(ActiveScreen()->GetNextId());
    if (!IsMatchScreen(CurrentId())) {
        if (!mainMenu) CreateMainMenu();
    } else if (mainMenu) {
        mainMenu->Unload();
        mainMenu.reset();
    }
    return true;
}
