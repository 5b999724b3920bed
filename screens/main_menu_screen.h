// The full-window screen behind every menu panel: the background, the game's logo and six banners.
// Turning one of the first five on asks the screen manager (through the menu request) to open its
// panel in front; turning it off again closes it; "Exit" closes the game. On its first load in a
// run it first plays the title sequence on a black screen, without the cursor.
#pragma once

#include <cstdint>
#include <memory>

#include "screens/screen.h"
#include "screens/title_sequence.h"

class CEngine;
struct CRunState;

class CMainMenuScreen : public CScreen {
public:
    static constexpr uint32_t kTitleMs = 6000;
    static constexpr int32_t kLayer = 5;

    // Values that outlive the menu, which is destroyed during every match: the run state holds
    // them.
    struct RunValues {
        bool titlePlayed = false;   // set when the title starts; never cleared
        int32_t menuSelection = 0;  // the banner last chosen (a MenuChoice number), 0 none
    };

    // The banner numbers the menu selection holds.
    enum MenuChoice : int32_t {
        kChoiceNone = 0,
        kChoiceFreePlay = 1,
        kChoiceTournament = 2,
        kChoiceOptions = 3,
        kChoiceTwoPlayer = 4,
        kChoiceLoadGame = 5,
    };

    // The menu's own values and the title's timeline are the run's.
    CMainMenuScreen(CEngine* engine, CRunState& run);

    bool Update() override;  // false once "Exit" is on: the game closes

    // The identifier of the panel the menu wants open; 0 = none. Read by the screen manager.
    int32_t MenuRequest() const { return menuRequest; }
    bool IsTitlePlaying() const { return title != nullptr; }
    const CTitleSequence* Title() const { return title.get(); }
    const CSound* DrumSound() const { return drums.get(); }

    // Non-owning pointers into the banner list; null while unloaded.
    CGuiBanner* freePlayBanner = nullptr;
    CGuiBanner* tournamentBanner = nullptr;
    CGuiBanner* twoPlayerBanner = nullptr;
    CGuiBanner* loadGameBanner = nullptr;
    CGuiBanner* optionsBanner = nullptr;
    CGuiBanner* exitBanner = nullptr;

protected:
    void LoadContents() override;
    void UnloadContents() override;  // a title still playing is left to the destructor

private:
    // Runs the title for this frame if it is still playing; false once it is over (or there is none).
    bool PlayTitle();
    void EndTitle();
    void ChooseBanner();
    CGuiBanner* AddMenuBanner(const char* name, int32_t left, int32_t top);

    CRunState& run;
    int32_t menuRequest = kScreenNone;
    std::unique_ptr<CTitleSequence> title;
    uint32_t titleEnd = 0;
    std::unique_ptr<CSprite> background;
    std::unique_ptr<CSprite> logo;
    std::unique_ptr<CSound> drums;
};
