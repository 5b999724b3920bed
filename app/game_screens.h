// The composition root of the game's screens: the screen manager with its main menu, and every
// screen it can switch to registered under its identifier, all of them on one run state.
#pragma once

#include <memory>

#include "screens/screen_manager.h"

class CEngine;
struct CRunState;

// `run` must outlive the manager.
std::unique_ptr<CScreenManager> CreateGameScreens(CEngine& engine, CRunState& run);
