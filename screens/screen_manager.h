// The screen manager owns every screen and decides which one is open. The main menu (layer 5) is
// always there except during a match; at most one registered screen is active: a menu panel in
// front of the main menu, or a match screen while the main menu is gone. Once per idle pass, after
// the frame has been drawn, the manager carries out the requests made during the frame: the main
// menu's, then the active screen's.
#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>

#include "platform/app.h"
#include "screens/main_menu_screen.h"
#include "screens/screen.h"

class CEngine;
struct CRunState;

// The registered screens, searched newest first, and the one of them that is active.
class CScreenRegistry : public CFrameClient {
public:
    CScreenRegistry() = default;
    ~CScreenRegistry() override;  // destroys every registered screen
    CScreenRegistry(const CScreenRegistry&) = delete;
    CScreenRegistry& operator=(const CScreenRegistry&) = delete;

    // Takes the screen over and puts it at the head of the list; true.
    virtual bool AddScreen(std::unique_ptr<CScreen> screen);
    // Destroys the first registered screen with the key's identifier. False, changing nothing,
    // when that identifier is the active screen's (whether the key is the active screen or a key
    // of its own); true otherwise, found or not. The key stays the caller's (a key that is a
    // registered screen is destroyed with it).
    virtual bool RemoveScreen(const CScreen* key);
    // The manager's step for one idle pass; the registry alone has none and returns false.
    bool Update() override { return false; }

    // Unloads the active screen, then loads the first registered screen with this identifier and
    // makes it active. False, leaving nothing active (identifier 0), when none carries it.
    bool SwitchTo(int32_t id);

    int32_t CurrentId() const { return currentId; }
    CScreen* ActiveScreen() const { return activeScreen; }
    uint32_t ScreenCount() const { return screenCount; }

private:
    std::forward_list<std::unique_ptr<CScreen>> screens;  // newest first
    uint32_t screenCount = 0;
    int32_t currentId = kScreenNone;
    CScreen* activeScreen = nullptr;
};

class CScreenManager : public CScreenRegistry {
public:
    // Creates and loads the main menu (which plays the title on the run's first load). The
    // screens it switches to are registered afterwards by the application (CreateGameScreens).
    // Every screen it makes is handed the run state, which must outlive the manager.
    CScreenManager(CEngine& engine, CRunState& run);
    // Unloads and destroys the main menu, then every registered screen goes with the registry.
    ~CScreenManager() override;

    // 1. the main menu's request, 2. the active screen's request, 3. the main menu destroyed while
    // a match runs and created again afterwards. True.
    bool Update() override;

    CMainMenuScreen* MainMenu() const { return mainMenu.get(); }

    // Creates a screen of the given class with the engine and the run state, gives it its
    // identifier and registers it; returns it for the caller.
    template <class Screen>
    Screen* Register(int32_t id) {
        auto screen = std::make_unique<Screen>(engine, run);
        Screen* registered = screen.get();
        registered->SetId(id);
        AddScreen(std::move(screen));
        return registered;
    }

private:
    void CreateMainMenu();

    CEngine* engine;
    CRunState& run;
    std::unique_ptr<CMainMenuScreen> mainMenu;  // null while a match runs
};
