/*
 * Loads pictures through the graphics device (null without one) and sounds through the audio
 * device; a sound is always returned, and it is prepared only when an audio device is given.
 */
#include "platform/media_factory.h"

#include "platform/audio.h"
#include "platform/graphics.h"

std::unique_ptr<CSprite> LoadPicture(CDirectGraphics8* graphics, float width, float height, const char* file,
                                     uint8_t alpha) {
    if (!graphics) return nullptr;
    // Placed at (0, 0), width by height, with a white vertex colour so the picture is not tinted.
    return graphics->LoadSprite(0, 0, width, height, file, 255, 255, 255, alpha);
}

std::unique_ptr<CSound> LoadPreparedSound(CDirectAudio8* audio, const char* file) {
    auto sound = std::make_unique<CSound>();
    sound->LoadSound(file);
    if (audio) audio->PrepareSound(*sound);
    return sound;
}
