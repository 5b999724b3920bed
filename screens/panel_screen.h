// What every menu panel shares: it opens in front of the main menu in the panel rectangle on
// layer 0 over the stone background, draws yellow labels, and on unload gives back its widgets and
// pictures. A panel builds its own widgets in CreateWidgets.
#pragma once

#include <memory>

#include "platform/font.h"
#include "screens/screen.h"

class CEngine;
class CSprite;
struct CRunState;

class CPanelScreen : public CScreen {
public:
    // A panel keeps what the player chose on it, and the match it sets up, in the run state.
    CPanelScreen(CEngine* engine, CRunState& run);

protected:
    void LoadContents() override;
    void UnloadContents() override;
    virtual void CreateWidgets() = 0;
    virtual void ReleaseWidgets() {}  // null the panel's own widget pointers

    void DrawBackground();
    // Text in yellow, left and top aligned, in a rectangle relative to the panel.
    void DrawLabel(const char* text, const CRect& rect);

    CRunState& run;
    std::unique_ptr<CSprite> background;
};

// The computer opponents' names, one drawn at random for each game against the computer.
inline constexpr const char* kOpponentNames[10] = {"Sir Ferrow", "Wenna The Great",      "Zoun",       "Klix-Klax",
                                                   "Brakk",      "Oriel of Vashmere",    "Sir Dornal", "Princess Ilse",
                                                   "Maud",       "Grand Master Velcorin"};
// Seeds the generator from the tick count and draws one of the names.
const char* DrawOpponentName();
