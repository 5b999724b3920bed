/*
 * Tests for mouse and keyboard input. Motion is queued with AddMotion or an SDL event and applied
 * by Update, scaled by sensitivity and clamped to the screen. Buttons and keys are set held or
 * released between BeginEvents calls, and the byte Update reports is 0x80 for down. A press
 * released before any poll still reads as down until a poll has seen it. The last test checks the
 * SDL-to-PC scan code table, including what it returns for codes it does not cover.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input.h"
#include "platform/sdl/input.h"

namespace {

// Truncation goes toward zero rather than down: 3 × 1.5 = 4.5 moves 4, and -3 × 1.5 = -4.5 moves
// -4, where flooring would give -5. Likewise 7 × 1.5 = 10.5 moves 10.
TEST(Mouse, MotionIsScaledBySensitivityAndTruncatedTowardZero) {
    struct Case {
        int32_t counts;
        float sensitivity;
        int32_t moved;
    };
    const Case cases[] = {{3, 1.5f, 4}, {-3, 1.5f, -4}, {1, 1.5f, 1},  {-1, 1.5f, -1},
                          {3, 1.0f, 3}, {3, 2.0f, 6},   {7, 1.5f, 10}, {0, 2.0f, 0}};
    for (const Case& c : cases) {
        CMouse mouse(800, 600);
        // The mouse starts mid-screen so that no case reaches the clamp at either edge.
        mouse.x = 400, mouse.y = 300;
        mouse.sensitivity = c.sensitivity;
        mouse.AddMotion(c.counts, c.counts);
        mouse.Update();
        EXPECT_EQ(mouse.x - 400, c.moved) << c.counts << " x " << c.sensitivity;
        EXPECT_EQ(mouse.y - 300, c.moved) << c.counts << " x " << c.sensitivity;
        // motionX keeps the raw counts from this poll, not the scaled distance.
        EXPECT_EQ(mouse.motionX, c.counts);
    }
}

// Each Update scales and truncates only its own motion, and no fraction is carried over. A poll
// with no new motion sets motionX back to 0.
TEST(Mouse, EachPollTruncatesItsOwnMotion) {
    CMouse mouse(800, 600);
    mouse.sensitivity = 1.5f;
    for (int poll = 0; poll < 2; ++poll) {
        mouse.AddMotion(1, 0);
        mouse.Update();
    }
    EXPECT_EQ(mouse.x, 2);  // 1.5 -> 1 twice, not 3
    mouse.Update();         // no new motion
    EXPECT_EQ(mouse.x, 2);
    EXPECT_EQ(mouse.motionX, 0);
}

// The bounds are 0 to 800 and 0 to 600, both inclusive. The final step shows that the clamped
// value is stored: one count back from 800 gives 799, not 900 - 1.
TEST(Mouse, PositionIsClampedInclusivelyToTheScreen) {
    CMouse mouse(800, 600);
    mouse.AddMotion(-50, -50);
    mouse.Update();
    EXPECT_EQ(std::make_pair(mouse.x, mouse.y), std::make_pair(0, 0));
    mouse.AddMotion(900, 700);
    mouse.Update();
    EXPECT_EQ(std::make_pair(mouse.x, mouse.y), std::make_pair(800, 600));
    mouse.AddMotion(-1, -1);
    mouse.Update();
    EXPECT_EQ(std::make_pair(mouse.x, mouse.y), std::make_pair(799, 599));
}

// A press and release within one batch of events is latched as down. Every Update until the next
// BeginEvents reports it that way.
TEST(Mouse, AClickShorterThanAFrameReadsAsHeldForThatFrame) {
    CMouse mouse(800, 600);
    mouse.BeginEvents();
    mouse.SetButtonHeld(0, true);
    mouse.SetButtonHeld(0, false);
    mouse.Update();
    EXPECT_EQ(mouse.buttons[0], 0x80);
    mouse.Update();  // a second poll in the same frame (the widget container's) agrees
    EXPECT_TRUE(mouse.IsButtonDown(0));
    mouse.BeginEvents();  // the next frame's events: nothing new
    mouse.Update();
    EXPECT_EQ(mouse.buttons[0], 0);
}

// A BeginEvents with no Update since the press does not drop it. Only a poll that has seen the
// press lets it go.
TEST(Mouse, APressIsKeptUntilAPollHasSeenIt) {
    CMouse mouse(800, 600);
    mouse.BeginEvents();
    mouse.SetButtonHeld(1, true);
    mouse.SetButtonHeld(1, false);
    mouse.BeginEvents();  // a second batch of events before any poll
    mouse.Update();
    EXPECT_TRUE(mouse.IsButtonDown(1));
    EXPECT_FALSE(mouse.IsButtonDown(0));
}

// The button is pressed before the first BeginEvents. BeginEvents alone never clears it; only a
// release does.
TEST(Mouse, HeldButtonStaysHeldAcrossFrames) {
    CMouse mouse(800, 600);
    mouse.SetButtonHeld(0, true);
    for (int frame = 0; frame < 5; ++frame) {
        mouse.BeginEvents();
        mouse.Update();
        EXPECT_TRUE(mouse.IsButtonDown(0)) << frame;
    }
    mouse.BeginEvents();
    mouse.SetButtonHeld(0, false);
    mouse.Update();
    EXPECT_FALSE(mouse.IsButtonDown(0));
}

// Motion starts at x = 0: xrel 12 gives x = 12, and y goes from 10 to 7. The right button is index
// 1 and the left is index 0. Reusing the event changes only the button, so the left press is a
// DOWN before the UP.
TEST(Mouse, WindowEventsBecomeMotionAndButtonBytes) {
    CMouse mouse(800, 600);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = 12;
    event.motion.yrel = -3;
    mouse.y = 10;
    HandleEvent(mouse, event);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    HandleEvent(mouse, event);
    event.button.button = SDL_BUTTON_LEFT;
    HandleEvent(mouse, event);
    event.type = SDL_MOUSEBUTTONUP;
    HandleEvent(mouse, event);
    mouse.Update();
    EXPECT_EQ(std::make_pair(mouse.x, mouse.y), std::make_pair(12, 7));
    EXPECT_EQ(mouse.buttons[0], 0x80);  // left, latched
    EXPECT_EQ(mouse.buttons[1], 0x80);  // right
    EXPECT_EQ(mouse.buttons[2], 0);
}

// IsKeyDown reports false for indices outside 0..255 rather than reading past the key table.
TEST(Keyboard, KeysAreHeldForEveryFrameTheyAreDown) {
    CKeyboard keyboard;
    keyboard.SetKeyHeld(kKeyA, true);
    for (int frame = 0; frame < 10; ++frame) {
        keyboard.BeginEvents();
        keyboard.Update();
        EXPECT_TRUE(keyboard.IsKeyDown(kKeyA)) << frame;
        EXPECT_EQ(keyboard.keyState[kKeyA], 0x80);
    }
    EXPECT_FALSE(keyboard.IsKeyDown(kKeyLeftShift));
    EXPECT_FALSE(keyboard.IsKeyDown(kKeyRightShift));
    EXPECT_FALSE(keyboard.IsKeyDown(-1));
    EXPECT_FALSE(keyboard.IsKeyDown(256));
}

// The tap is reported by the first Update. After the next BeginEvents it is gone.
TEST(Keyboard, ATapBetweenTwoPollsIsSeenOnce) {
    CKeyboard keyboard;
    keyboard.BeginEvents();
    keyboard.SetKeyHeld(kKeyEscape, true);
    keyboard.SetKeyHeld(kKeyEscape, false);
    keyboard.Update();
    EXPECT_TRUE(keyboard.IsKeyDown(kKeyEscape));
    keyboard.BeginEvents();
    keyboard.Update();
    EXPECT_FALSE(keyboard.IsKeyDown(kKeyEscape));
}

// F1 is pressed and never released, so it stays down as 59. The "3" key (code 4) is pressed and
// released; it is latched for the first Update and cleared after BeginEvents.
TEST(Keyboard, KeyEventsUseThePcScanCodes) {
    CKeyboard keyboard;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_F1;
    HandleEvent(keyboard, event);
    event.key.keysym.scancode = SDL_SCANCODE_3;
    HandleEvent(keyboard, event);
    event.type = SDL_KEYUP;
    HandleEvent(keyboard, event);
    keyboard.Update();
    keyboard.BeginEvents();
    keyboard.Update();
    EXPECT_TRUE(keyboard.IsKeyDown(59));
    EXPECT_FALSE(keyboard.IsKeyDown(4));
}

TEST(ScanCodes, EveryKeyTheGameReadsHasItsCode) {
    // The letters in alphabetical order, as the input boxes read them.
    const uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_A + i), letters[i]) << static_cast<char>('A' + i);
    }
    const uint8_t digits[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // 0, then 1..9
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_0), digits[0]);
    // SDL numbers the digit keys 1 to 9 and then 0, so 0 is checked on its own.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_1 + i - 1), digits[i]) << i;
    struct Case {
        SDL_Scancode sdl;
        uint8_t code;
    };
    for (const Case& c : {Case{SDL_SCANCODE_ESCAPE, 1}, Case{SDL_SCANCODE_BACKSPACE, 14}, Case{SDL_SCANCODE_LSHIFT, 42},
                          Case{SDL_SCANCODE_RSHIFT, 54}, Case{SDL_SCANCODE_F1, 59}, Case{SDL_SCANCODE_RETURN, 28},
                          Case{SDL_SCANCODE_SPACE, 57}, Case{SDL_SCANCODE_F12, 88}, Case{SDL_SCANCODE_KP_ENTER, 156},
                          Case{SDL_SCANCODE_UP, 200}, Case{SDL_SCANCODE_DELETE, 211}}) {
        EXPECT_EQ(ScanCodeFromSdl(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
    }
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_UNKNOWN), 0);
    // A negative code and SDL_NUM_SCANCODES, one past the last, both map to 0 like an unknown key.
    EXPECT_EQ(ScanCodeFromSdl(-5), 0);
    EXPECT_EQ(ScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}

}  // namespace
