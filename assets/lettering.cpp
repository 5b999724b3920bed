/*
 * Wraps SDL2_ttf to turn text into coverage masks. The constructor starts the library and checks
 * that all four font files exist; on any failure it records the reason and leaves ready false.
 * Fonts are opened lazily for each (face, pixel size) pair and kept for the object's lifetime, and
 * the destructor closes them before shutting the library down. Text reads the rendered glyphs'
 * alpha into a Mask, while Width and FitSize only measure.
 */
#include "assets/lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <utility>

namespace assetgen {

namespace {
// Debian's font packages put the faces here (fonts-urw-base35, fonts-dejavu-core).
const char* FontFile(Face face) {
    // Maps each face to a fixed path; an out-of-range value gives the empty string.
    switch (face) {
        case Face::Roman: return "/usr/share/fonts/opentype/urw-base35/P052-Bold.otf";
        case Face::RomanItalic: return "/usr/share/fonts/opentype/urw-base35/P052-BoldItalic.otf";
        case Face::Chancery: return "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf";
        case Face::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    }
    return "";
}
}  // namespace

// Keyed by (face as int, pixel size). Holding TTF_Font here keeps the SDL_ttf type out of the
// header, which is why Open returns void*.
struct Lettering::Cache {
    std::map<std::pair<int, int>, TTF_Font*> fonts;
};

Lettering::Lettering() : cache(std::make_unique<Cache>()) {
    // On failure the font files are not checked and ready stays false.
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return;
    }
    // The first missing file stops the check, and its path goes into the message.
    for (Face face : {Face::Roman, Face::RomanItalic, Face::Chancery, Face::Sans})
        if (!std::filesystem::exists(FontFile(face))) {
            error = std::string("missing font ") + FontFile(face) + " (run tools/bootstrap)";
            return;
        }
    ready = true;
}

Lettering::~Lettering() {
    for (auto& [key, font] : cache->fonts) TTF_CloseFont(font);
    // TTF_Quit runs only if the library was started, which covers a constructor that failed at
    // TTF_Init.
    if (TTF_WasInit()) TTF_Quit();
}

void* Lettering::Open(Face face, int pixelSize) {
    const auto key = std::make_pair(int(face), pixelSize);
    auto found = cache->fonts.find(key);
    if (found != cache->fonts.end()) return found->second;
    // A failed open is cached as null as well, so that face and size are not tried again.
    TTF_Font* font = TTF_OpenFont(FontFile(face), pixelSize);
    cache->fonts[key] = font;
    return font;
}

Mask Lettering::Text(Face face, int pixelSize, const std::string& text) {
    auto* font = static_cast<TTF_Font*>(Open(face, pixelSize));
    // A missing font or empty text gives a 1×1 mask instead of failing.
    if (!font || text.empty()) return Mask(1, 1);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return Mask(1, 1);
    // Converting to ARGB8888 puts alpha in the top byte of each 32-bit pixel, which is read below
    // with >> 24.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return Mask(1, 1);
    Mask m(surface->w, surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        // Alpha 255 gives 1.0 and 128 gives about 0.502.
        for (int x = 0; x < surface->w; ++x) m.At(x, y) = float(row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return m;
}

int Lettering::Width(Face face, int pixelSize, const std::string& text) {
    auto* font = static_cast<TTF_Font*>(Open(face, pixelSize));
    int w = 0, h = 0;
    // Returns 0 when there is no font or measuring fails.
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int Lettering::FitSize(Face face, int maxSize, int maxWidth, const std::string& text) {
    int size = maxSize;
    while (size > 6 && Width(face, size, text) > maxWidth) --size;
    return size;
}

InkBox FindInk(const Mask& m, float threshold) {
    // Starts inverted (left = width, right = 0) so the first inked pixel sets all four edges.
    InkBox box{m.Width(), m.Height(), 0, 0};
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            if (m.At(x, y) > threshold) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Edges are exclusive: ink at x = 3 sets right to 4.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    // When no pixel passes the threshold, the whole mask is returned as the box.
    if (box.right <= box.left) box = {0, 0, m.Width(), m.Height()};
    return box;
}

}  // namespace assetgen
