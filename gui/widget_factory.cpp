#include "gui/widget_factory.h"

#include <string>

#include "platform/audio.h"
#include "platform/graphics.h"

std::unique_ptr<CSprite> LoadPicture(CDirectGraphics8* graphics, int32_t width, int32_t height, const char* file) {
    if (!graphics) return nullptr;
    return graphics->LoadSprite(0, 0, static_cast<float>(width), static_cast<float>(height), file, 255, 255, 255, 255);
}

std::unique_ptr<CSound> LoadPreparedSound(CDirectAudio8* audio, const char* file) {
    auto sound = std::make_unique<CSound>();
    sound->LoadSound(file);
    if (audio) audio->PrepareSound(*sound);
    return sound;
}

namespace {

template <class Widget>
std::unique_ptr<Widget> MakePictureWidget(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetSpec& spec) {
    const std::string normal = std::string(spec.picture) + ".bmp";
    const std::string pushed = std::string(spec.picture) + " Pushed.bmp";
    return std::make_unique<Widget>(spec.left, spec.top, spec.right, spec.bottom,
                                    LoadPicture(graphics, spec.width, spec.height, normal.c_str()),
                                    LoadPicture(graphics, spec.width, spec.height, pushed.c_str()),
                                    LoadPreparedSound(audio, kClickSound));
}

}  // namespace

std::unique_ptr<CGuiButton> MakeButton(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetSpec& spec) {
    return MakePictureWidget<CGuiButton>(graphics, audio, spec);
}

std::unique_ptr<CGuiBanner> MakeBanner(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetSpec& spec) {
    return MakePictureWidget<CGuiBanner>(graphics, audio, spec);
}
