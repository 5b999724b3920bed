#include "platform/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/file_warning.h"
#include "platform/graphics.h"
#include "platform/sdl/graphics.h"

namespace {

constexpr int kMeasureSize = 48;  // points at 72 dpi, so the measured pixels are exact enough
constexpr int kBaseDpi = 72;
constexpr int kOpenSize = 6;  // points of the sized face; its resolution does the scaling

// The file of the face, or of the closest cursive face when it is not installed: a plain face name
// alone would fall back to the system's sans-serif.
std::string FindFaceFile(const std::string& faceName) {
    std::string file;
    // A configuration of our own, released afterwards, rather than the library's process-wide one.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    const std::string wanted = faceName + ",cursive";
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.c_str()))) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
                file = reinterpret_cast<const char*>(path);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

// Average advance of the lower-case letters, the usual measure of a font's character width.
double AverageWidth(TTF_Font* font) {
    int total = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
        int advance = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(c), nullptr, nullptr, nullptr, nullptr, &advance);
        total += advance;
    }
    return total / 26.0;
}

// Opens the face so that its line is `height` pixels high and its letters `width` pixels wide on
// average: measured once at a known size, then reopened at a small point size with separate
// horizontal and vertical resolutions (high resolutions keep their rounding error small), and
// corrected once more if the line height still misses.
TTF_Font* OpenSized(const std::string& file, int height, int width) {
    TTF_Font* probe = TTF_OpenFontDPI(file.c_str(), kMeasureSize, kBaseDpi, kBaseDpi);
    if (!probe) return nullptr;
    const int measuredHeight = TTF_FontHeight(probe);
    const double measuredWidth = AverageWidth(probe);
    TTF_CloseFont(probe);
    if (measuredHeight <= 0 || measuredWidth <= 0) return nullptr;
    const double perPoint = static_cast<double>(kMeasureSize) / kOpenSize;
    double vdpi = kBaseDpi * perPoint * height / measuredHeight;
    const double hdpi = kBaseDpi * perPoint * width / measuredWidth;
    TTF_Font* font = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (font) TTF_CloseFont(font);
        font = TTF_OpenFontDPI(file.c_str(), kOpenSize, static_cast<unsigned>(hdpi + 0.5),
                               static_cast<unsigned>(vdpi + 0.5));
        if (!font || TTF_FontHeight(font) == height) break;
        vdpi *= static_cast<double>(height) / TTF_FontHeight(font);
    }
    return font;
}

}  // namespace

struct CFontFace {
    explicit CFontFace(TTF_Font* opened) : ttf(opened) {}
    ~CFontFace() { TTF_CloseFont(ttf); }
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;
    TTF_Font* ttf;
};

CFont::CFont(CDirectGraphics8& fontGraphics, const CFontDescription& description) : graphics(fontGraphics) {
    // The text library counts its users; each font starts and stops it once.
    if (TTF_Init() != 0) return;
    ttfStarted = true;
    facePath = description.faceFile.empty() ? FindFaceFile(description.faceName) : description.faceFile;
    // Without a face every text of the game is blank, so the player is told why.
    if (facePath.empty()) {
        WarnAboutFile("font \"" + description.faceName + "\"", "none found on this system; texts will not be drawn");
        return;
    }
    TTF_Font* opened = OpenSized(facePath, description.height, description.width);
    if (!opened) {
        std::error_code error;
        WarnAboutFile(facePath,
                      std::filesystem::is_regular_file(facePath, error) ? "cannot be read as a font" : "is missing");
        return;
    }
    face = std::make_unique<CFontFace>(opened);
    if (description.italic) TTF_SetFontStyle(face->ttf, TTF_STYLE_ITALIC);
    antialiased = description.quality != 3;
}

CFont::~CFont() {
    cache.clear();
    face.reset();  // before the library stops
    if (ttfStarted) TTF_Quit();
}

int CFont::LineHeight() const { return face ? TTF_FontHeight(face->ttf) : 0; }

int CFont::TextWidth(const std::string& text) const {
    int width = 0;
    if (face && !text.empty()) TTF_SizeText(face->ttf, text.c_str(), &width, nullptr);
    return width;
}

const CFont::CachedLine& CFont::Line(const std::string& text) {
    if (auto found = cache.find(text); found != cache.end()) {
        ages.splice(ages.begin(), ages, found->second.age);
        return found->second;
    }
    if (cache.size() >= kCacheSize) {
        cache.erase(ages.back());
        ages.pop_back();
    }
    CachedLine line;
    if (!text.empty()) {
        // Drawn in white once; the colour of each draw is multiplied in.
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = antialiased ? TTF_RenderText_Blended(face->ttf, text.c_str(), white)
                                           : TTF_RenderText_Solid(face->ttf, text.c_str(), white);
        if (surface) {
            line.width = surface->w;
            line.height = surface->h;
            line.texture = SdlGraphics::CreateTexture(graphics, surface);
            SDL_FreeSurface(surface);
        }
    }
    ages.push_front(text);
    line.age = ages.begin();
    return cache.emplace(text, std::move(line)).first->second;
}

int CFont::DrawTextA(const char* text, int length, const CRect& rect, uint32_t format, uint32_t color) {
    if (!text || (!face && !drawnTexts)) return 0;
    const std::string all = length < 0 ? std::string(text) : std::string(text, strnlen(text, length));
    if (drawnTexts) drawnTexts->push_back(CDrawnText{all, rect, format, color});
    if (!face) return 0;
    // Lines follow each other at the font's height, without extra leading.
    const int lineSkip = TTF_FontHeight(face->ttf);
    int y = rect.top;
    size_t start = 0;
    while (start <= all.size()) {
        const size_t end = std::min(all.find('\n', start), all.size());
        const CachedLine& line = Line(all.substr(start, end - start));
        // Clipped to the rectangle: only the part of the line inside it is copied.
        const int visibleWidth = std::min(line.width, rect.right - rect.left);
        const int visibleHeight = std::min(line.height, rect.bottom - y);
        if (line.texture && visibleWidth > 0 && visibleHeight > 0) {
            const SDL_Rect source{0, 0, visibleWidth, visibleHeight};
            const SDL_Rect target{rect.left, y, visibleWidth, visibleHeight};
            SdlGraphics::CopyTexture(graphics, line.texture, source, target, color);
        }
        y += lineSkip;
        start = end + 1;
    }
    return y - rect.top;
}
