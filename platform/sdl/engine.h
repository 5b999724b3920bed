// The SDL side of the engine, for platform/ only (and tests that feed SDL events): the window's
// events handed to the input devices.
#pragma once

#include "platform/engine.h"

union SDL_Event;

// One window event for the keyboard and the mouse; call CEngine::BeginInputEvents before each
// batch.
void HandleEvent(CEngine& engine, const SDL_Event& event);
