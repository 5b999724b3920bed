// The engine owns every device (graphics, audio, input), the shared font and the cursor, and draws
// one frame at a time: each registered screen in its layer (25 at the back, 0 in front), then the
// frame-rate text, then the cursor on top.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"

class CNativeWindow;
class CRenderLayer;

class CEngine {
public:
    static constexpr int kRenderSlots = 25;
    static constexpr int32_t kTopLayer = 25;

    // Start-up: the graphics device with a width x height display mode (A8R8G8B8 first, then
    // `secondFormat`, then X1R5G5B5), the audio device, the input system with mouse and keyboard,
    // the font and the cursor. Without any display mode the user is told "Your video card is not
    // compadible" and IsReady() is false; the caller then ends the game.
    CEngine(const CNativeWindow* window, int32_t width, int32_t height, uint32_t secondFormat);
    ~CEngine();  // releases font, cursor, graphics, audio, keyboard, mouse, input, in that order
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    bool IsReady() const { return graphics && graphics->HasDisplayMode(); }

    // Gives the screen the device pointers and puts it in the first free slot; false when all 25
    // slots are taken (the device pointers are given in either case). Layers join through a
    // CRenderListEntry, which leaves the list again when it goes.
    bool AddToRenderList(CRenderLayer* screen);
    // Clears the first slot holding the screen; false when it is not in the list.
    bool RemoveFromRenderList(CRenderLayer* screen);

    // Draws one frame. False when a screen's Update asked to close the game (the frame is then
    // presented as far as it was drawn, after a 100 ms pause).
    bool RenderFrame();

    void ShowCursor() { cursorVisible = true; }
    void HideCursor() { cursorVisible = false; }

    // Window events for the input devices: BeginInputEvents before each batch of events, then
    // every event of the batch (HandleEvent, platform/sdl/engine.h).
    void BeginInputEvents();

    // Owned devices; screens receive them when they join the render list.
    std::unique_ptr<CDirectGraphics8> graphics;
    std::unique_ptr<CDirectAudio8> audio;
    std::unique_ptr<CDirectInput8> input;
    std::unique_ptr<CKeyboard> keyboard;
    std::unique_ptr<CMouse> mouse;
    std::unique_ptr<CFont> font;  // screens hold a pointer to this field

    // The render list; the entries are borrowed, an empty slot is null.
    CRenderLayer* renderSlots[kRenderSlots] = {};
    int32_t slotCount = 0;

    bool cursorVisible = true;
    std::unique_ptr<CSprite> cursor;  // 15 x 15, "Graphics\Gui\Cursor.bmp"
    bool fpsShown = false;

private:
    void DrawFrameRate();
    void DrawCursor();

    // The frame-rate counter: the average over the whole run, from a start 1001 ms before the
    // first frame so the divisor is at least one second.
    bool counterStarted = false;
    uint32_t counterStart = 0;
    uint64_t presentedBeforeCounter = 0;  // the device's presented frames when the counter started
};
