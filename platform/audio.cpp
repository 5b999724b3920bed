#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "core/file_warning.h"
#include "core/paths.h"

namespace {

constexpr int kMixRate = 44100;
constexpr int kMixChunkSize = 1024;
// When every channel is busy the mixer grows, so a new sound never cuts another short.
constexpr int kMaxChannels = 512;

}  // namespace

struct CSoundChunk {
    explicit CSoundChunk(Mix_Chunk* loaded) : mix(loaded) {}
    // Freeing a chunk also halts every channel still playing it.
    ~CSoundChunk() { Mix_FreeChunk(mix); }
    CSoundChunk(const CSoundChunk&) = delete;
    CSoundChunk& operator=(const CSoundChunk&) = delete;
    Mix_Chunk* mix;
};

CSound::CSound() = default;
CSound::~CSound() = default;

bool CSound::LoadSound(const char* fileName) {
    chunk.reset();
    const std::string path = Paths::Resolve(fileName ? fileName : "");
    if (Mix_Chunk* loaded = Mix_LoadWAV(path.c_str())) {
        chunk = std::make_unique<CSoundChunk>(loaded);
        return true;
    }
    // The game plays on without the sound, so the player is told why it stays silent. Without an
    // open mixer nothing can be read, and that is the audio log's to tell.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        WarnAboutFile(path, "is missing");
    } else if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        WarnAboutFile(path, "cannot be read as a sound");
    }
    return false;
}

CDirectAudio8::CDirectAudio8(int channels) {
    log.Open("CDirectAudio8 Log.txt");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write("Direct Audio failed to initialize");
        return;
    }
    if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, kMixChunkSize) != 0) {
        log.Write("Direct Audio failed to initialize");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    channelCount = Mix_AllocateChannels(std::max(1, channels));
    ready = true;
}

CDirectAudio8::~CDirectAudio8() {
    if (ready) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    log.Close();
}

void CDirectAudio8::PrepareSound(CSound& sound) { sound.audio = this; }

bool CDirectAudio8::PlaySound(CSound& sound) {
    if (!ready || !sound.chunk) return true;
    if (Mix_PlayChannel(-1, sound.chunk->mix, 0) < 0 && channelCount < kMaxChannels) {
        channelCount = Mix_AllocateChannels(std::min(kMaxChannels, channelCount * 2));
        Mix_PlayChannel(-1, sound.chunk->mix, 0);
    }
    return true;
}

bool CDirectAudio8::StopAllSounds() {
    if (ready) Mix_HaltChannel(-1);
    return true;
}

int CDirectAudio8::PlayingCount(const CSound& sound) const {
    if (!ready || !sound.chunk) return 0;
    int count = 0;
    // A channel remembers its last chunk after it ends, so both must hold.
    for (int channel = 0; channel < channelCount; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound.chunk->mix) ++count;
    }
    return count;
}

bool CDirectAudio8::IsSoundPlaying(const CSound& sound) const { return PlayingCount(sound) > 0; }
