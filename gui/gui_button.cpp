/*
 * Buttons and banners share one base that holds the rectangle, the two pictures and the sound.
 * Draw picks the picture from the pressed flag, and input calls Press or Toggle, which change that
 * flag and play the sound.
 */
#include "gui/gui_button.h"

#include "core/tick.h"
#include "gui/widget_list.h"

CPictureWidget::CPictureWidget(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom,
                               std::unique_ptr<CSprite> newFirstPicture, std::unique_ptr<CSprite> newSecondPicture,
                               std::unique_ptr<CSound> newSound)
    : left(newLeft),
      top(newTop),
      right(newRight),
      bottom(newBottom),
      firstPicture(std::move(newFirstPicture)),
      secondPicture(std::move(newSecondPicture)),
      sound(std::move(newSound)) {}

bool CPictureWidget::Contains(int32_t x, int32_t y) const { return IsStrictlyInside(x, y, left, top, right, bottom); }

bool CPictureWidget::Draw(CDirectGraphics8* graphics, int32_t originX, int32_t originY) {
    const float x = static_cast<float>(left + originX);
    const float y = static_cast<float>(top + originY);
    // Both pictures follow the rectangle on every frame, even with no graphics device, so a change
    // of flag draws the other picture at the same place.
    if (firstPicture) firstPicture->SetPosition(x, y);
    if (secondPicture) secondPicture->SetPosition(x, y);
    if (!graphics) return false;
    return graphics->DrawSprite(pressed ? secondPicture.get() : firstPicture.get());
}

void CPictureWidget::PlayClick(CDirectAudio8* audio) {
    if (audio && sound) audio->PlaySound(*sound);
}

void CGuiButton::Press(CDirectAudio8* audio) {
    if (pressed) return;
    pressed = true;
    PlayClick(audio);
}

void CGuiBanner::Toggle(CDirectAudio8* audio) {
    const uint32_t now = Tick::Now();
    // A switch at tick 1000 sets the next allowed one at 1300, so a held press keeps switching
    // about every 300 ms.
    if (nextToggleTime && !Tick::Reached(*nextToggleTime, now)) return;
    nextToggleTime = now + kToggleDelayMs;
    pressed = pressed ? 0 : 1;
    PlayClick(audio);
}
