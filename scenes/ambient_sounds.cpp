/*
 * Both calls check for a device first: without one, nothing plays or counts as playing.
 */
#include "scenes/ambient_sounds.h"

void PlayAmbientSound(CDirectAudio8* audio, CSound* sound) {
    if (audio) audio->PlaySound(sound);
}

bool IsAmbientSoundPlaying(const CDirectAudio8* audio, const CSound* sound) {
    return audio && audio->IsSoundPlaying(sound);
}
