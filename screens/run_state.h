// What lasts for the whole run of the game, from its first frame to its last: the title's
// timeline, the menu's choice, the panels' choices, the match set up and waiting for its screen,
// the tournament's result pictures, and what the games share. The application owns one and hands
// it to the screen manager, which hands it to every screen; the layers below get only their part.
#pragma once

#include <cstdint>
#include <memory>

#include "game/game_run_state.h"
#include "screens/main_menu_screen.h"
#include "screens/match_setup.h"
#include "screens/title_sequence.h"
#include "screens/tournament_screen.h"

struct CRunState {
    CGameRunState game;
    CTitleSequence::RunValues title;
    CMainMenuScreen::RunValues menu;
    // Set by a setup or load panel, taken by the match screen that plays it; null when none is
    // pending. The match screen frees it when the match ends or it is unloaded.
    std::unique_ptr<CMatchSetup> matchSetup;
    // The board chosen on the free-play panel and, separately, on the two-player panel; 0 until
    // one is chosen.
    int32_t freePlayBoard = 0;
    int32_t twoPlayerBoard = 0;
    // The options panel's segment last chosen: 0 none, 1 Left, 2 Center, 3 Right.
    int32_t sensitivityChoice = 0;
    CTournamentScreen::RunValues tournament;
};
