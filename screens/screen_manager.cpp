/*
 * Keeps the registered screens in a list, with at most one of them loaded, and switches between
 * them by identifier; the manager also owns a main menu apart from the list. Each manager Update
 * first follows the menu's request, then the active screen's own request. It then keeps the main
 * menu only while no match screen is current.
 */
#include "screens/screen_manager.h"

#include "platform/engine.h"

CScreenRegistry::~CScreenRegistry() = default;

bool CScreenRegistry::AddScreen(std::unique_ptr<CScreen> screen) {
    screens.push_front(std::move(screen));
    ++screenCount;
    return true;
}

bool CScreenRegistry::RemoveScreen(const CScreen* key) {
    if (!key) return true;
    // The active screen is never removed, whichever object names it: the manager would be left
    // pointing at a destroyed screen.
    if (activeScreen && activeScreen->HasSameId(*key)) return false;
    // before trails it so that erase_after can remove the found node from the singly linked list;
    // only the first match is removed.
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

CScreenManager::CScreenManager(CEngine& gameEngine, CRunState& runState) : engine(&gameEngine), run(runState) {
    CreateMainMenu();
}

CScreenManager::~CScreenManager() {
    if (mainMenu) {
        mainMenu->Unload();
        mainMenu.reset();
    }
}

void CScreenManager::CreateMainMenu() {
    mainMenu = std::make_unique<CMainMenuScreen>(engine, run);
    mainMenu->Load();
}

bool CScreenManager::Update() {
    if (mainMenu && mainMenu->active && mainMenu->MenuRequest() != CurrentId()) SwitchTo(mainMenu->MenuRequest());
    if (ActiveScreen() && ActiveScreen()->GetNextId() != kScreenNone) SwitchTo(ActiveScreen()->GetNextId());
    // The menu is destroyed when a match starts, and is built and loaded afresh once the current
    // screen is no longer a match.
    if (!IsMatchScreen(CurrentId())) {
        if (!mainMenu) CreateMainMenu();
    } else if (mainMenu) {
        mainMenu->Unload();
        mainMenu.reset();
    }
    return true;
}
