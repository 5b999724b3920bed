// Headless platform for tests: SDL's dummy video and audio drivers with the software renderer, a
// fresh temporary folder as both data and working folder, small ".bmp" pictures written on demand,
// and the finished frame read back as pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "tests/support/core/fresh_start.h"
#include "tests/support/core/temp_folders.h"

// ARGB of one pixel of a picture, from its position.
using PixelFunction = std::function<uint32_t(int x, int y)>;

// A fresh start (FreshStartTest) in the temporary folder, with the platform's devices headless.
class HeadlessTest : public FreshStartTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the hidden 800 x 600 window with the engine (and no screen manager).
    void OpenWindow();
    CEngine& Engine() { return *window->Engine(); }
    CDirectGraphics8& Graphics() { return *window->Engine()->graphics; }

    // Writes a 24-bit ".bmp" under the data folder for a game name such as "Graphics\Test\Red.bmp".
    void WritePicture(const std::string& gameName, int width, int height, const PixelFunction& pixel);
    void WriteSolidPicture(const std::string& gameName, int width, int height, uint32_t rgb);
    // The text of a log (or any file) in the working folder.
    std::string ReadWorkingFile(const std::string& name) const;

    // The frame drawn so far, pixel by pixel (0xAARRGGBB, alpha not meaningful).
    std::vector<uint32_t> ReadFrame();

    // One idle pass (window events, the engine's frame, the client's step); false once closed.
    bool Step() { return window->Step(); }
    // Moves the clock on, then runs one idle pass.
    bool StepAfter(uint32_t ms);

    // An earlier test in the same process may have forced another sound driver; tests that count
    // playing sounds need the dummy one.
    static void UseDummySoundDriver();
    // Writes a ".wav" of silence lasting `ms` under the data folder, such as "Sounds\Click.wav".
    void WriteSound(const std::string& gameName, uint32_t ms = 10000);
    std::unique_ptr<CSound> LoadSound(const std::string& gameName);
    int PlayingCount(const CSound* sound) { return sound ? Engine().audio->PlayingCount(*sound) : 0; }

    // The mouse at a window position, its left button held or let go.
    void MoveMouse(int32_t x, int32_t y);
    void HoldMouse(int32_t x, int32_t y);
    void ReleaseMouse();
    // A key held or let go through the keyboard's events, as the window would report it.
    void HoldKey(uint8_t code) { Engine().keyboard->SetKeyHeld(code, true); }
    void ReleaseKey(uint8_t code);

    std::string folder;  // the temporary data and working folder, with a trailing slash
    std::unique_ptr<CFrameWindow> window;
};

uint32_t PixelAt(const std::vector<uint32_t>& frame, int x, int y);

// Compares red, green and blue within `tolerance` per channel; alpha is ignored.
::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance = 3);

// A recorded text as a failed expectation shows it: the text in quotes, rectangle, format, colour.
void PrintTo(const CDrawnText& drawn, std::ostream* out);

// A pixel's red, green and blue each at least `floor`, or each at most `ceiling`.
bool IsBright(uint32_t argb, int floor = 200);
bool IsYellow(uint32_t argb);
