/*
 * Gives headless tests a temporary folder that serves as both data and working folder, and a
 * hidden window whose engine they reach through Engine() and Graphics(). Tests write 24-bit BMPs
 * and silent 8-bit WAVs to disk for the game to load. Mouse and key changes are set directly on
 * the engine's devices, and free helpers read and compare frame pixels. SetUp must run before
 * OpenWindow, and every helper that uses Engine() needs the window. TearDown drops the window
 * before it deletes the folder.
 */
#include "tests/support/platform/platform_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/paths.h"
#include "core/tick.h"

namespace fs = std::filesystem;

void HeadlessTest::SetUp() {
    FreshStartTest::SetUp();
    folder = MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    Paths::SetDataFolder(folder);
    Paths::SetWorkingFolder(folder);
    UseHeadlessDrivers();
}

void HeadlessTest::TearDown() {
    window.reset();
    std::error_code error;
    // The error_code overload of remove_all reports failure through `error` instead of throwing,
    // and `error` is not checked, so a leftover folder does not fail the test.
    fs::remove_all(folder, error);
    FreshStartTest::TearDown();
}

void HeadlessTest::OpenWindow() {
    // The assertion fails the test when IsReady reports false.
    window = std::make_unique<CFrameWindow>(WindowMode::kHidden, nullptr);
    ASSERT_TRUE(window->IsReady());
}

void HeadlessTest::WritePicture(const std::string& gameName, int width, int height, const PixelFunction& pixel) {
    // RGB24 stores red, green and blue in byte order, so the red byte (shift 16) goes to p[0]. For
    // example, 0xFF102030 writes 0x10, 0x20, 0x30, and the alpha is dropped.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    auto* bytes = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = pixel(x, y);
            // Rows are stepped by the surface's pitch rather than width × 3, because SDL may pad
            // each row beyond 3 bytes per pixel.
            uint8_t* p = bytes + y * surface->pitch + x * 3;
            p[0] = static_cast<uint8_t>(argb >> 16);
            p[1] = static_cast<uint8_t>(argb >> 8);
            p[2] = static_cast<uint8_t>(argb);
        }
    }
    const std::string path = Paths::Resolve(gameName);
    ASSERT_TRUE(Paths::CreateParentFolders(path));
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
}

void HeadlessTest::WriteSolidPicture(const std::string& gameName, int width, int height, uint32_t rgb) {
    WritePicture(gameName, width, height, [rgb](int, int) { return rgb; });
}

std::string HeadlessTest::ReadWorkingFile(const std::string& name) const { return ReadWholeFile(Paths::Resolve(name)); }

std::vector<uint32_t> HeadlessTest::ReadFrame() {
    std::vector<uint32_t> frame;
    // EXPECT rather than ASSERT: a failed read still marks the test failed, but the vector is
    // still returned, and PixelAt guards against a short frame.
    EXPECT_TRUE(Graphics().ReadPixels(frame));
    return frame;
}

uint32_t PixelAt(const std::vector<uint32_t>& frame, int x, int y) {
    // Any position off the 800 × 600 frame, or a frame shorter than that, gives this fixed value
    // instead of an index into the vector.
    if (x < 0 || y < 0 || x >= 800 || y >= 600 || frame.size() < 800u * 600u) return 0xDEADBEEF;
    return frame[static_cast<size_t>(y) * 800 + x];
}

::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance) {
    // Checks red (shift 16), then green (8), then blue (0), and stops at the first channel whose
    // difference exceeds the tolerance. For example, 0x102030 against 0x102034 with tolerance 3
    // fails on blue, since 4 > 3.
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof text, "colour %06X, expected %06X (within %d)", actual & 0xFFFFFF,
                          expected & 0xFFFFFF, tolerance);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

void PrintTo(const CDrawnText& drawn, std::ostream* out) {
    char color[16];
    // %08X keeps the alpha byte, unlike ColorNear's message, so the whole ARGB value is shown.
    std::snprintf(color, sizeof color, "%08X", drawn.color);
    *out << '"' << drawn.text << "\" in {" << drawn.rect.left << ", " << drawn.rect.top << ", " << drawn.rect.right
         << ", " << drawn.rect.bottom << "} format " << drawn.format << " colour " << color;
}

// SDL_HINT_OVERRIDE makes this value win over the environment variable and over any setting made
// at lower priority.
void HeadlessTest::UseDummySoundDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }

bool HeadlessTest::StepAfter(uint32_t ms) {
    // The clock moves before the pass, so everything the pass compares with the tick sees the new
    // time.
    Tick::Advance(ms);
    return Step();
}

void HeadlessTest::WriteSound(const std::string& gameName, uint32_t ms) {
    // 8-bit mono at 8000 Hz: silence is the middle value 128.
    const uint32_t rate = 8000;
    // One byte per sample at 8000 samples a second, so the default 10000 ms gives 80000 bytes of
    // samples.
    const uint32_t bytes = rate * ms / 1000;
    const std::string path = Paths::Resolve(gameName);
    ASSERT_TRUE(Paths::CreateParentFolders(path));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own field: 4 bytes for "WAVE", 24 for the fmt
    // chunk (8 of header, 16 of body) and 8 for the data header, 36 in all, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The fmt body: size 16, PCM (1), one channel, 8000 Hz, a byte rate of 8000 (rate × 1 channel
    // × 1 byte), a block align of 1 and 8 bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, static_cast<char>(128));
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    ASSERT_TRUE(out.good());
}

std::unique_ptr<CSound> HeadlessTest::LoadSound(const std::string& gameName) {
    auto sound = std::make_unique<CSound>();
    EXPECT_TRUE(sound->LoadSound(gameName.c_str())) << gameName;
    // The sound is handed to the engine's audio before it is returned, so OpenWindow must already
    // have run.
    Engine().audio->PrepareSound(*sound);
    return sound;
}

void HeadlessTest::MoveMouse(int32_t x, int32_t y) {
    // Only the engine's mouse position changes; no window event is made for it.
    Engine().mouse->x = x;
    Engine().mouse->y = y;
}

void HeadlessTest::HoldMouse(int32_t x, int32_t y) {
    MoveMouse(x, y);
    Engine().mouse->SetButtonHeld(0, true);
}

void HeadlessTest::ReleaseMouse() {
    Engine().mouse->SetButtonHeld(0, false);
    // A press already seen by a poll is let go, as at the next batch of window events.
    Engine().BeginInputEvents();
}

void HeadlessTest::ReleaseKey(uint8_t code) {
    Engine().keyboard->SetKeyHeld(code, false);
    Engine().BeginInputEvents();
}

// Returns false as soon as red, green or blue falls below `floor`, and alpha is never examined.
// For example, with floor 200, 0xFFF0F0C0 fails on blue (0xC0 is 192).
bool IsBright(uint32_t argb, int floor) {
    for (int shift : {16, 8, 0}) {
        if (static_cast<int>((argb >> shift) & 0xFF) < floor) return false;
    }
    return true;
}

// For example, 0xFFE0D020 passes: red 224 and green 208 are above 200, and blue 32 is below 60.
bool IsYellow(uint32_t argb) { return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) < 60; }
