// The drawing device: an 800 x 600 surface (origin top-left, y down) on which every picture of the
// game is drawn as a sprite, a textured quad tinted by its vertex colour and alpha-blended over what
// is already there, in the order of the draw calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "platform/sprite.h"
#include "platform/texture_cache.h"

class CNativeWindow;

// Back-buffer formats a display mode can be asked for. The format decides the precision of the
// pictures: 8-bit alpha with A8R8G8B8, 4-bit with R5G6B5, 1-bit otherwise.
enum DisplayFormat : uint32_t {
    kFormatUnknown = 0,
    kFormatA8R8G8B8 = 21,
    kFormatX8R8G8B8 = 22,
    kFormatR5G6B5 = 23,
    kFormatX1R5G5B5 = 24,
};

// One sprite as drawn: its picture's name, its rectangle and its colour (ARGB), for tests.
struct CDrawnSprite {
    std::string picture;
    float left, top, right, bottom;
    uint32_t color;
};

class CDirectGraphics8 {
public:
    // `window` is the game's window (or a hidden one in tests); the device draws into it once a
    // display mode has been created.
    explicit CDirectGraphics8(const CNativeWindow* window);
    ~CDirectGraphics8();  // writes the closing lines of the log
    CDirectGraphics8(const CDirectGraphics8&) = delete;
    CDirectGraphics8& operator=(const CDirectGraphics8&) = delete;

    // Creates the renderer for a width x height scene in `format` (scaled and letterboxed to the
    // window), logging the attempt. `vsync` 1 presents on the vertical retrace.
    bool CreateFullScreenDisplayMode(uint8_t vsync, uint32_t width, uint32_t height, uint32_t format);
    // The same on the desktop's own mode; the scene is still 800 x 600.
    bool CreateWindowDisplayMode(uint8_t vsync);

    bool BeginFrame();
    bool ClearScreen(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);  // always true
    // Presents the frame (or, while skipping is on, leaves an unchanged one unsent).
    bool EndFrame();

    // While on, a frame that would draw exactly what the last presented one drew is not
    // presented again. For a window: nothing on screen changes, and the CPU rests.
    void SetSkipUnchangedFrames(bool on);
    // The next frame is presented even if unchanged: the window was uncovered, resized or
    // switched to or from full screen, and what it shows may be gone.
    void RedrawNextFrame();
    // Whether the last EndFrame presented its frame, and how many frames were presented in all.
    bool LastFramePresented() const { return presented; }
    uint64_t PresentedFrames() const { return presentedFrames; }
    // Presents in step with the display's vertical retrace, where the renderer can; false when
    // it cannot be changed.
    bool SetVSync(bool on);

    // Loads a ".bmp" picture (a game file name such as "Graphics\Gui\Cursor.bmp") resampled to
    // the rectangle's size, with the vertex colour given. Always returns a sprite; a missing or bad
    // file logs "FAIL TO LOAD TEXTURE" and leaves it without a picture.
    std::unique_ptr<CSprite> LoadSprite(float left, float top, float right, float bottom, const char* fileName,
                                        uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // False, and nothing drawn, when the sprite lies wholly off the surface (touching an edge
    // still draws) or is null.
    bool DrawSprite(const CSprite& sprite);
    bool DrawSprite(const CSprite* sprite) { return sprite && DrawSprite(*sprite); }

    bool HasDisplayMode() const;
    uint32_t DisplayWidth() const { return displayWidth; }
    uint32_t DisplayHeight() const { return displayHeight; }
    uint32_t Format() const { return displayFormat; }
    CLogFile& Log() { return log; }

    // Reads the scene drawn so far in this frame as ARGB pixels, row by row (width x height).
    bool ReadPixels(std::vector<uint32_t>& argb) const;
    // When on, every EndFrame keeps a copy of the finished frame (before presenting it), so tests
    // can look at frames drawn by the engine's loop.
    void SetFrameCapture(bool on) { captureFrames = on; }
    // While a record is given, every sprite drawn is appended to it (those wholly off the surface
    // are not drawn), so a test can check what is drawn where. Null (the default) records nothing.
    void RecordDrawnSprites(std::vector<CDrawnSprite>* record) { drawnSprites = record; }
    const std::vector<uint32_t>& CapturedFrame() const { return capturedFrame; }

private:
    friend struct SdlGraphics;  // the renderer and its textures, for the rest of platform/
    struct Device;              // the window, its renderer and the frame's draws (graphics.cpp)

    bool CreateRenderer(uint8_t vsync, uint32_t format, const char* hardwareFailure, const char* softwareFailure);
    // Sends the draws recorded since the last issue to the renderer, in order (into the scene's
    // texture where there is one).
    void IssueRecordedDraws() const;
    // The scene's texture copied, scaled and letterboxed, to the window.
    void ShowScene();
    // Whether the window's pixels are more (or fewer) than the scene's.
    bool OutputIsScaled() const;
    void UseSceneSize(int width, int height);
    void LogAttempt(uint32_t width, uint32_t height, uint32_t format);
    void DestroyRenderer();

    std::unique_ptr<Device> device;
    std::shared_ptr<const void> rendererAlive;  // textures check it before destroying themselves
    uint32_t displayWidth = 0;
    uint32_t displayHeight = 0;
    uint32_t refreshRate = 0;
    uint32_t displayFormat = kFormatUnknown;
    mutable CLogFile log;  // draws issued while reading a frame back can fail and say so
    bool captureFrames = false;
    std::vector<CDrawnSprite>* drawnSprites = nullptr;
    bool presented = false;
    uint64_t presentedFrames = 0;
    std::vector<uint32_t> capturedFrame;
    CTextureCache textures;
};
