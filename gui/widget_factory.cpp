/*
 * Builds buttons and banners from one layout through a shared template. It derives both picture
 * names from layout.picture, loads each at the layout's width and height, and gives every widget a
 * click sound loaded by its own call.
 */
#include "gui/widget_factory.h"

#include <string>

namespace {

template <class Widget>
std::unique_ptr<Widget> MakePictureWidget(CDirectGraphics8* graphics, CDirectAudio8* audio,
                                          const CWidgetLayout& layout) {
    // With picture "Resign" the files are "Resign.bmp" and "Resign Pushed.bmp".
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
