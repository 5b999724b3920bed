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
#include "platform/engine.h"
#include "tests/support/screens/run_fixture.h"

// A new empty folder under /tmp, with a trailing slash.
std::string MakeTempFolder();
std::string ReadWholeFile(const std::string& path);

// A temporary data folder (root + "data/") and working folder (root + "home/", created), removed
// afterwards.
class TempFoldersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string root;
};

// ARGB of one pixel of a picture, from its position.
using PixelFunction = std::function<uint32_t(int x, int y)>;

// A fresh run (FreshRunTest) in the temporary folder.
class HeadlessTest : public FreshRunTest {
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

    std::string folder;  // the temporary data and working folder, with a trailing slash
    std::unique_ptr<CFrameWindow> window;
};

uint32_t PixelAt(const std::vector<uint32_t>& frame, int x, int y);

// Compares red, green and blue within `tolerance` per channel; alpha is ignored.
::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance = 3);

// A recorded text as a failed expectation shows it: the text in quotes, rectangle, format, colour.
void PrintTo(const CDrawnText& drawn, std::ostream* out);
