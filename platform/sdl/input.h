// The SDL side of the keyboard and mouse, for platform/ only (and tests that feed SDL events):
// SDL's scancodes and the window's events turned into the devices' state.
#pragma once

#include <cstdint>

#include "platform/input.h"

union SDL_Event;

// The PC scan code of an SDL scancode; 0 for keys a standard PC keyboard does not have.
uint8_t ScanCodeFromSdl(int sdlScancode);

// A window event for the device: key presses and releases for the keyboard; motion, buttons and
// the wheel for the mouse. Other events are ignored.
void HandleEvent(CKeyboard& keyboard, const SDL_Event& event);
void HandleEvent(CMouse& mouse, const SDL_Event& event);
