// The one place the game's layers load their pictures and sounds: the engine's cursor, the
// widgets, the screens, the title and the board scenes all come through here. Both degrade
// quietly: no graphics device gives no picture, a file that cannot be read a blank one (logged by
// the graphics device), and no audio device or no sound file a silent sound.
#pragma once

#include <cstdint>
#include <memory>

class CDirectGraphics8;
class CDirectAudio8;
class CSprite;
class CSound;

// A picture scaled to width x height with its top-left corner at (0, 0), untinted, drawn at
// `alpha`; null without a graphics device.
std::unique_ptr<CSprite> LoadPicture(CDirectGraphics8* graphics, float width, float height, const char* file,
                                     uint8_t alpha = 255);

// A sound read from its file and prepared on the audio device, ready to play.
std::unique_ptr<CSound> LoadPreparedSound(CDirectAudio8* audio, const char* file);
