#include "gui/gui_button.h"

#include "gui/widget_list.h"
#include "core/tick.h"

CPictureWidget::CPictureWidget(int32_t left, int32_t top, int32_t right, int32_t bottom,
                               std::unique_ptr<CSprite> firstPicture, std::unique_ptr<CSprite> secondPicture,
                               std::unique_ptr<CSound> sound)
    : left(left),
      top(top),
      right(right),
      bottom(bottom),
      firstPicture(std::move(firstPicture)),
      secondPicture(std::move(secondPicture)),
      sound(std::move(sound)) {}

bool CPictureWidget::Contains(int32_t x, int32_t y) const { return IsStrictlyInside(x, y, left, top, right, bottom); }

bool CPictureWidget::Draw(CDirectGraphics8* graphics, int32_t originX, int32_t originY) {
    const float x = static_cast<float>(left + originX);
    const float y = static_cast<float>(top + originY);
    if (firstPicture) firstPicture->SetPosition(x, y);
    if (secondPicture) secondPicture->SetPosition(x, y);
    if (!graphics) return false;
    return graphics->DrawSprite(pressed ? secondPicture.get() : firstPicture.get());
}

void CPictureWidget::PlayClick(CDirectAudio8* audio) {
    if (audio && sound) audio->PlaySound(*sound);
}

void CGuiButton::Press(CDirectAudio8* audio) {
    if (pressed == 1) return;
    pressed = 1;
    PlayClick(audio);
}

void CGuiBanner::Toggle(CDirectAudio8* audio) {
    const uint32_t now = Tick::Now();
    if (nextToggleTime > now) return;
    nextToggleTime = now + kToggleDelayMs;
    pressed = pressed == 1 ? 0 : 1;
    PlayClick(audio);
}
