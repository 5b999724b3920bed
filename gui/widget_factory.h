// Making the picture widgets: a button or banner from its layout, its pictures and its click sound
// loaded through the media factory (which the screens building widgets use for their other
// pictures too).
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_button.h"
#include "platform/media_factory.h"

class CDirectGraphics8;
class CDirectAudio8;

// A button or banner whose pictures are `file` and its " Pushed" version, with its own click.
struct CWidgetLayout {
    int32_t left, top, right, bottom;
    const char* picture;  // without ".bmp"; the pushed picture adds " Pushed"
    int32_t width, height;
};
std::unique_ptr<CGuiButton> MakeButton(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetLayout& layout);
std::unique_ptr<CGuiBanner> MakeBanner(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetLayout& layout);

inline constexpr const char* kClickSound = "Sounds\\Click.wav";
