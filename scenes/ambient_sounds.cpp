#include "scenes/ambient_sounds.h"

std::unique_ptr<CSound> LoadAmbientSound(CDirectAudio8* audio, const char* fileName) {
    auto sound = std::make_unique<CSound>();
    sound->LoadSound(fileName);
    if (audio) audio->PrepareSound(*sound);
    return sound;
}

void PlayAmbientSound(CDirectAudio8* audio, CSound* sound) {
    if (audio) audio->PlaySound(sound);
}

bool IsAmbientSoundPlaying(const CDirectAudio8* audio, const CSound* sound) {
    return audio && audio->IsSoundPlaying(sound);
}
