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
std::unique_ptr<Widget> MakePictureWidget(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetLayout& layout) {
    const std::string normal = std::string(layout.picture) + ".bmp";
    const std::string pushed = std::string(layout.picture) + " Pushed.bmp";
    return std::make_unique<Widget>(layout.left, layout.top, layout.right, layout.bottom,
                                    LoadPicture(graphics, layout.width, layout.height, normal.c_str()),
                                    LoadPicture(graphics, layout.width, layout.height, pushed.c_str()),
                                    LoadPreparedSound(audio, kClickSound));
}

}  // namespace

std::unique_ptr<CGuiButton> MakeButton(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetLayout& layout) {
    return MakePictureWidget<CGuiButton>(graphics, audio, layout);
}

std::unique_ptr<CGuiBanner> MakeBanner(CDirectGraphics8* graphics, CDirectAudio8* audio, const CWidgetLayout& layout) {
    return MakePictureWidget<CGuiBanner>(graphics, audio, layout);
}
