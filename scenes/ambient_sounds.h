// The themes' ambient sounds: when each may sound next, for the whole run (the run owns the timers;
// every scene is handed them, so they are kept from one game to the next), and the playing of a
// scene's sound.
#pragma once

#include <cstdint>
#include <memory>

#include "core/tick.h"
#include "platform/audio.h"

// The tick after which a sound may play again. A deadline that was never set has always passed.
// Compared as a difference, so a deadline set just before the 32-bit tick count wraps still falls
// due two minutes later rather than at once, and one set after it is not forty-nine days away.
class CSoundDeadline {
public:
    bool IsSet() const { return set; }
    // Strictly later than the deadline: a sound due at tick T plays from T + 1.
    bool HasPassed() const { return !set || Tick::Passed(deadline); }
    void SetFromNow(uint32_t milliseconds) {
        set = true;
        deadline = Tick::Now() + milliseconds;
    }

private:
    bool set = false;
    uint32_t deadline = 0;
};

struct CAmbientSoundTimers {
    CSoundDeadline wind;        // Mist Mountain: at once, then every two minutes
    CSoundDeadline scream;      // Dungeon: set on the first Dungeon frame of the run
    CSoundDeadline waterCheck;  // River Of Life: when the water may next be restarted
};

// A scene's sound (loaded with LoadPreparedSound) played or watched; without a device or a file it
// stays silent, and the scene goes on all the same.
void PlayAmbientSound(CDirectAudio8* audio, CSound* sound);
bool IsAmbientSoundPlaying(const CDirectAudio8* audio, const CSound* sound);
