// The two clickable picture widgets. A button latches: the first click presses it and it stays
// pressed until its screen clears the flag. A banner toggles between off and on, at most once every
// 300 ms while the mouse button is held on it. Both play their sound when they change and report
// only through their flag, which the screen reads after the container's DispatchInput.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/audio.h"
#include "platform/graphics.h"

// What buttons and banners share: a hit rectangle (container-local), a two-state flag, a picture
// for each state drawn at its own loaded size from the rectangle's top-left, and a click sound.
class CPictureWidget {
public:
    // The sound may be null (a silent widget); it should be loaded and prepared already.
    CPictureWidget(int32_t left, int32_t top, int32_t right, int32_t bottom, std::unique_ptr<CSprite> firstPicture,
                   std::unique_ptr<CSprite> secondPicture, std::unique_ptr<CSound> sound);

    bool Contains(int32_t x, int32_t y) const;  // strict on all four sides
    // Draws the second picture while the flag is set, else the first, at the rectangle's top-left
    // moved by the container's origin; returns what DrawSprite returns.
    bool Draw(CDirectGraphics8* graphics, int32_t originX, int32_t originY);

    int32_t left, top, right, bottom;
    bool pressed = false;  // a button's pressed flag; a banner's on flag
    std::unique_ptr<CSprite> firstPicture;
    std::unique_ptr<CSprite> secondPicture;
    std::unique_ptr<CSound> sound;

protected:
    void PlayClick(CDirectAudio8* audio);
};

class CGuiButton : public CPictureWidget {
public:
    using CPictureWidget::CPictureWidget;  // (left, top, right, bottom, normal, pushed, sound)

    // Called while the left button is held inside: presses the button and plays its sound, once.
    void Press(CDirectAudio8* audio);
};

class CGuiBanner : public CPictureWidget {
public:
    static constexpr uint32_t kToggleDelayMs = 300;

    using CPictureWidget::CPictureWidget;  // (left, top, right, bottom, off, on, sound)

    // Called while the left button is held inside: switches on <-> off with its sound, unless the
    // previous switch was less than 300 ms ago.
    void Toggle(CDirectAudio8* audio);

    bool IsOn() const { return pressed; }
    void SetOn(bool on) { pressed = on; }

    std::optional<uint32_t> nextToggleTime;  // clicks before it are ignored; none until the first switch
};
