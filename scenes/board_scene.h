// A themed board scene draws one frame of a game: its background and animated layers, the 64
// tiles, the highlighted squares and the pieces, and it keeps the theme's ambient sound going.
// The game object loads it when the game starts, renders it first in every frame and unloads it
// when the game ends.
#pragma once

#include <cstdint>
#include <memory>

#include "scenes/board_marks.h"

class CBoard;
class CDirectAudio8;
class CDirectGraphics8;
class CKeyboard;
class CMouse;
class CSound;
struct CAmbientSoundTimers;

class CBoardScene {
public:
    // The ambient sounds keep one rhythm for the whole run, from one game to the next (the wind
    // does not blow again just because a new game began): every scene of the run shares its timers.
    explicit CBoardScene(CAmbientSoundTimers& runSoundTimers) : soundTimers(runSoundTimers) {}
    virtual ~CBoardScene() = default;

    // The base scene has nothing to load, draw or release.
    virtual void Load(CDirectGraphics8* graphics, CDirectAudio8* audio);
    // The mouse and keyboard are handed over with the devices but no theme reacts to them.
    virtual void Render(CDirectGraphics8* graphics, CDirectAudio8* audio, CMouse* mouse, CKeyboard* keyboard,
                        CBoard& board);
    // Releases every sprite and the sound; a second call does nothing.
    virtual void Unload();

    // Between Load and Unload; the base scene never is.
    virtual bool IsLoaded() const { return false; }
    // The theme's ambient sound while loaded, else null.
    virtual const CSound* AmbientSound() const { return nullptr; }

    // Move help's marks for the frames to come; clear unless move help is on.
    CBoardMarks marks;

protected:
    CAmbientSoundTimers& soundTimers;
};

// Board numbers: 1 Mist Mountain, 2 Dungeon, anything else River Of Life. Not loaded yet.
std::unique_ptr<CBoardScene> CreateBoardScene(int32_t board, CAmbientSoundTimers& soundTimers);
