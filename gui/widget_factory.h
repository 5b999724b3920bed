// Loading what widgets are built from: an untinted picture at its drawn size and a click sound
// ready to play. Both degrade quietly: no graphics device gives no picture, a missing sound file
// gives a silent sound.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_button.h"

class CDirectGraphics8;
class CDirectAudio8;

std::unique_ptr<CSprite> LoadPicture(CDirectGraphics8* graphics, int32_t width, int32_t height, const char* file);
std::unique_ptr<CSound> LoadPreparedSound(CDirectAudio8* audio, const char* file);

// A button or banner whose pictures are `file` and its " Pushed" version, with its own click.
struct CWidgetLayout {
    int32_t left, top, right, bottom;
    const char* picture;   // without ".bmp"; the pushed picture adds " Pushed"
    int32_t width, height;
};
std::unique_ptr<CGuiButton> MakeButton(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetLayout& layout);
std::unique_ptr<CGuiBanner> MakeBanner(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetLayout& layout);

inline constexpr const char* kClickSound = "Sounds\\Click.wav";
