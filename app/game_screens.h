// The composition root of the game's screens: the screen manager with its main menu, and every
// screen it can switch to registered under its identifier.
#pragma once

#include <memory>

#include "screens/screen_manager.h"

class CEngine;

std::unique_ptr<CScreenManager> CreateGameScreens(CEngine& engine);
