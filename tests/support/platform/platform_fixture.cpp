#include "tests/support/platform/platform_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/paths.h"

namespace fs = std::filesystem;

std::string MakeTempFolder() {
    char pattern[] = "/tmp/corvane-test-XXXXXX";
    if (!mkdtemp(pattern)) return {};
    return std::string(pattern) + "/";
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void TempFoldersTest::SetUp() {
    root = MakeTempFolder();
    ASSERT_FALSE(root.empty());
    fs::create_directories(root + "home");
    Paths::SetDataFolder(root + "data");
    Paths::SetWorkingFolder(root + "home");
}

void TempFoldersTest::TearDown() {
    Paths::SetDataFolder("");
    Paths::SetWorkingFolder("");
    std::error_code error;
    fs::remove_all(root, error);
}

void HeadlessTest::SetUp() {
    FreshRunTest::SetUp();
    folder = MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    Paths::SetDataFolder(folder);
    Paths::SetWorkingFolder(folder);
    UseHeadlessDrivers();
}

void HeadlessTest::TearDown() {
    window.reset();
    std::error_code error;
    fs::remove_all(folder, error);
    FreshRunTest::TearDown();
}

void HeadlessTest::OpenWindow() {
    window = std::make_unique<CFrameWindow>(WindowMode::kHidden, nullptr);
    ASSERT_TRUE(window->IsReady());
}

void HeadlessTest::WritePicture(const std::string& gameName, int width, int height, const PixelFunction& pixel) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    auto* bytes = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = pixel(x, y);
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
    EXPECT_TRUE(Graphics().ReadPixels(frame));
    return frame;
}

uint32_t PixelAt(const std::vector<uint32_t>& frame, int x, int y) {
    if (x < 0 || y < 0 || x >= 800 || y >= 600 || frame.size() < 800u * 600u) return 0xDEADBEEF;
    return frame[static_cast<size_t>(y) * 800 + x];
}

::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance) {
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
    std::snprintf(color, sizeof color, "%08X", drawn.color);
    *out << '"' << drawn.text << "\" in {" << drawn.rect.left << ", " << drawn.rect.top << ", " << drawn.rect.right
         << ", " << drawn.rect.bottom << "} format " << drawn.format << " colour " << color;
}
