// What every game of a run shares, kept from one game to the next: the pause frame after a move,
// the clocks of the walking pieces, the rhythm of the ambient sounds and the file calls of Save. The run owns it; a game is
// handed it and passes its players the clocks and its scene the sound timers.
#pragma once

#include <cstdint>

#include "players/player.h"
#include "saves/save_files.h"
#include "scenes/ambient_sounds.h"

struct CGameRunState {
    // The frame after every completed move (and the first frame of the run) only announces the
    // side to move.
    bool justMoved = true;
    CAnimationClocks animationClocks;
    CAmbientSoundTimers soundTimers;
    // The file calls of Save: the real ones, unless a test makes one of them fail.
    CSaveFiles* saveFiles = &RealSaveFiles();
    // Move help: marks for check, the last move and the selected piece's squares, the person's
    // colour, why a click was refused, undo, and each finished game's moves kept as PGN. Off
    // unless the command line or the player's settings ask for it; the H key switches it.
    bool assist = false;
};
