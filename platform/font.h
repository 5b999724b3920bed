// The game's one text font: a handwriting face drawn into a rectangle, left and top aligned and
// clipped to it, in any colour and alpha. Rendered strings are kept, so a label drawn every frame
// is rasterised once.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CDirectGraphics8;
class CTexture;
struct CFontFace;  // the text library's face, known only where the library is used

// A rectangle in screen pixels: left, top, right, bottom.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const CRect&) const = default;
};

// One DrawTextA call as the caller made it: the characters asked for (`length` applied), the
// rectangle, the format and the colour.
struct CDrawnText {
    std::string text;
    CRect rect;
    uint32_t format = 0;
    uint32_t color = 0;
    bool operator==(const CDrawnText&) const = default;
};

// What the font is asked for. The game uses the defaults.
struct CFontDescription {
    int32_t height = 24;   // line height in pixels
    int32_t width = 10;    // average character width in pixels
    int32_t weight = 100;  // thin
    bool italic = false;
    uint8_t quality = 3;  // 3: drawn without anti-aliasing
    std::string faceName = "Lucida Handwriting";
    std::string faceFile;  // a font file used instead of looking the face up; empty: looked up
};

class CFont {
public:
    // Finds the face (or the closest handwriting face) through the system's font configuration.
    // Without any usable face the font draws nothing.
    CFont(CDirectGraphics8& graphics, const CFontDescription& description = {});
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Draws `text` (`length` characters, -1 for all of a terminated string) at the rectangle's
    // top-left, clipped to it, in ARGB `color`. `format` 0 is the only layout the game uses:
    // left, top, lines broken only at '\n'. Returns the height of the text drawn.
    int DrawTextA(const char* text, int length, const CRect& rect, uint32_t format, uint32_t color);

    bool HasFace() const { return face != nullptr; }
    const std::string& FacePath() const { return facePath; }  // the file found for the face
    int LineHeight() const;
    int TextWidth(const std::string& text) const;  // pixels of one line
    size_t CachedLineCount() const { return cache.size(); }

    // While a record is given, every DrawTextA call is appended to it, also when no face was
    // found, so a test can check what is written where. Null (the default) records nothing.
    void RecordDrawnTexts(std::vector<CDrawnText>* record) { drawnTexts = record; }

    // Rendered lines kept at most; older ones are dropped first.
    static constexpr size_t kCacheSize = 128;

private:
    struct CachedLine {
        std::shared_ptr<CTexture> texture;  // none for an empty line
        int width = 0;
        int height = 0;
        std::list<std::string>::iterator age;
    };
    const CachedLine& Line(const std::string& text);

    CDirectGraphics8& graphics;
    std::unique_ptr<CFontFace> face;  // none when no face could be opened
    bool ttfStarted = false;          // this font started the text library and stops it
    std::string facePath;
    bool antialiased = false;
    std::unordered_map<std::string, CachedLine> cache;
    std::list<std::string> ages;                    // most recently used first
    std::vector<CDrawnText>* drawnTexts = nullptr;  // borrowed from the caller
};
