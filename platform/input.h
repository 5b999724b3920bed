// Keyboard and mouse as the game reads them: state polled once per frame, never events. Keys are
// addressed by their PC scan codes (Escape 1, digits 2-11, F1 59, ...); the mouse gives relative
// motion turned into the game's own cursor position, clamped to the screen, and button bytes.
// The window's events feed the devices; tests feed them the same way or write the state directly.
#pragma once

#include <cstdint>
#include <memory>

#include "core/log_file.h"

class CNativeWindow;

// Scan codes the game uses by name.
enum KeyCode : uint8_t {
    kKeyEscape = 1,
    kKey1 = 2,
    kKey2 = 3,
    kKey3 = 4,
    kKey4 = 5,
    kKey5 = 6,
    kKey6 = 7,
    kKey7 = 8,
    kKey8 = 9,
    kKey9 = 10,
    kKey0 = 11,
    kKeyBackspace = 14,
    kKeyQ = 16,
    kKeyW = 17,
    kKeyE = 18,
    kKeyR = 19,
    kKeyT = 20,
    kKeyY = 21,
    kKeyU = 22,
    kKeyI = 23,
    kKeyO = 24,
    kKeyP = 25,
    kKeyLeftControl = 29,
    kKeyA = 30,
    kKeyS = 31,
    kKeyD = 32,
    kKeyF = 33,
    kKeyG = 34,
    kKeyH = 35,
    kKeyJ = 36,
    kKeyK = 37,
    kKeyL = 38,
    kKeyLeftShift = 42,
    kKeyZ = 44,
    kKeyX = 45,
    kKeyC = 46,
    kKeyV = 47,
    kKeyB = 48,
    kKeyN = 49,
    kKeyM = 50,
    kKeyRightShift = 54,
    kKeyF1 = 59,
    kKeyRightControl = 157,
};

// Keys or buttons as the events report them, turned into the state bytes of a poll. A press stays
// visible until a poll has seen it, so one shorter than a frame is not lost.
template <int Count>
class CHeldState {
public:
    void Set(int index, bool held) {
        if (index < 0 || index >= Count) return;
        down[index] = held;
        if (held) latched[index] = 1;
    }
    // Before each batch of events: the presses that a poll has already seen are let go.
    void BeginEvents() {
        if (!polled) return;
        for (uint8_t& press : latched) press = 0;
        polled = false;
    }
    // Bit 7 set for held, or pressed since the events before the previous poll.
    void Take(uint8_t (&state)[Count]) {
        for (int i = 0; i < Count; ++i) state[i] = (down[i] || latched[i]) ? 0x80 : 0;
        polled = true;
    }

private:
    uint8_t down[Count] = {};     // down now
    uint8_t latched[Count] = {};  // went down since the events before the last poll
    bool polled = false;
};

class CKeyboard {
public:
    // Takes the keys' state since the previous poll: a key is held when it is down now or went
    // down at any time since the events before the previous poll, so a tap shorter than one frame
    // still reads as held once.
    void Update();
    bool IsKeyDown(int code) const { return code >= 0 && code < 256 && (keyState[code] & 0x80); }

    // Event side (the window's key events, or a test): the key went down or up.
    void SetKeyHeld(uint8_t code, bool held);
    // Called before each batch of window events: presses latched for earlier polls are let go.
    void BeginEvents();

    // Bit 7 set = held. Written by Update; tests may also write it directly.
    uint8_t keyState[256] = {};

private:
    CHeldState<256> keys;
};

class CMouse {
public:
    static constexpr int kButtons = 8;

    CMouse(int32_t newMaxX, int32_t newMaxY) : maxX(newMaxX), maxY(newMaxY) {}

    // Takes the motion gathered since the previous poll, scaled by the sensitivity and truncated
    // toward zero, into the cursor position, clamped to 0..max inclusive; buttons as the keys
    // (a click shorter than a frame reads as held once).
    void Update();
    bool IsButtonDown(int index) const { return index >= 0 && index < kButtons && (buttons[index] & 0x80); }

    // Event side (the window's mouse events, or a test).
    void AddMotion(int32_t dx, int32_t dy);
    // The pointer's place in the scene, for a window that leaves the system pointer free: the
    // next poll puts the cursor there instead of moving it by the motion.
    void MoveTo(int32_t newX, int32_t newY);
    void AddWheel(int32_t delta);
    void SetButtonHeld(int index, bool held);  // 0 left, 1 right, 2 middle
    void BeginEvents();

    // The last poll: relative motion, wheel and buttons (bit 7 set = held; byte 0 is the left
    // button). Tests may write these and the position directly.
    int32_t motionX = 0, motionY = 0, wheel = 0;
    uint8_t buttons[kButtons] = {};
    int32_t x = 0, y = 0;  // the game's cursor position
    int32_t maxX, maxY;    // inclusive bounds: the position can reach (maxX, maxY)
    float sensitivity = 1.0f;

private:
    int32_t pendingX = 0, pendingY = 0, pendingWheel = 0;
    bool placed = false;  // MoveTo gave a position since the last poll
    int32_t placedX = 0, placedY = 0;
    CHeldState<kButtons> held;
};

// The input system. Creating the mouse takes the system pointer away (relative motion, pointer
// hidden over the window); the game draws its own cursor. A window gives it back.
class CDirectInput8 {
public:
    explicit CDirectInput8(const CNativeWindow* window);
    ~CDirectInput8();
    CDirectInput8(const CDirectInput8&) = delete;
    CDirectInput8& operator=(const CDirectInput8&) = delete;

    std::unique_ptr<CKeyboard> CreateKeyboard();
    std::unique_ptr<CMouse> CreateMouse(int32_t maxX, int32_t maxY);
    bool IsReady() const { return ready; }

    // Takes the system pointer (relative motion, hidden) or gives it back (free, shown): full
    // screen holds it while the window has the focus; a window never does.
    void CapturePointer(bool capture);
    bool IsPointerCaptured() const { return mouseTaken; }
    // Shows or hides the free system pointer: a window hides it only over the scene.
    void ShowSystemPointer(bool show);
    bool IsSystemPointerShown() const { return pointerShown; }

private:
    const CNativeWindow* window;  // borrowed; null without a window (nothing to take the pointer from)
    CLogFile log;
    bool ready = false;
    bool mouseTaken = false;   // the system pointer was taken and must be given back
    bool pointerShown = true;  // the system pointer is visible
};
