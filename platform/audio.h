// Short sampled sounds (".wav" under "Sounds\"). Every sound starts on a free channel of its own,
// so sounds overlap and none interrupts another; there is no music, volume or position. Without an
// audio device the game runs silent: every call then does nothing and queries answer false.
#pragma once

#include <cstdint>
#include <memory>

#include "core/log_file.h"

struct CSoundChunk;  // the mixer's sample, known only where the mixer is used
class CDirectAudio8;

// One loaded sound. Order of use: LoadSound, PrepareSound on the audio device, any number of
// PlaySound calls; destroy it before the audio device.
class CSound {
public:
    CSound();
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Loads a game file name such as "Sounds\Click.wav". False (and a silent sound) when the file
    // is missing or unreadable or there is no audio device; nothing is logged.
    bool LoadSound(const char* fileName);
    bool IsLoaded() const { return chunk != nullptr; }

private:
    friend class CDirectAudio8;
    std::unique_ptr<CSoundChunk> chunk;  // none while not loaded
    CDirectAudio8* audio = nullptr;      // the device it was prepared for
};

class CDirectAudio8 {
public:
    explicit CDirectAudio8(int channels);  // the game opens 64 channels
    ~CDirectAudio8();                      // stops everything
    CDirectAudio8(const CDirectAudio8&) = delete;
    CDirectAudio8& operator=(const CDirectAudio8&) = delete;

    void PrepareSound(CSound& sound);
    bool PlaySound(CSound& sound);  // true; starts a further copy if it already plays
    bool StopAllSounds();           // true; every channel stops at once
    bool IsSoundPlaying(const CSound& sound) const;
    int PlayingCount(const CSound& sound) const;  // channels now playing this sound
    // The same for a sound held by pointer; a null sound is silent.
    void PrepareSound(CSound* sound) {
        if (sound) PrepareSound(*sound);
    }
    bool PlaySound(CSound* sound) { return sound ? PlaySound(*sound) : true; }
    bool IsSoundPlaying(const CSound* sound) const { return sound && IsSoundPlaying(*sound); }

    bool IsReady() const { return ready; }

private:
    CLogFile log;
    bool ready = false;
    int channelCount = 0;
};
