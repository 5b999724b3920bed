// The data folder the build writes: every picture and sound the game loads is there under the
// game's own name, decodes, has a sensible size and shape, and the generator writes the same
// bytes every time it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/asset_list.h"

namespace {

// The data folder is fixed at build time through this macro; every read below resolves game names
// against it.
const std::string kDataFolder = CORVANE_DATA_DIR;

// A missing or unreadable file yields an empty vector, which the readers below turn into a problem
// message instead of a crash.
std::vector<uint8_t> Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Little-endian read; the top byte is widened to uint32_t before the 24-bit shift because a
// uint8_t promotes to int, and shifting a value of 128 or more into the sign bit would overflow.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
// Little-endian 16-bit read of two bytes; the caller must ensure at + 1 is inside the vector.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// A deliberately small reader of the one BMP layout the game needs: 24-bit, uncompressed.
struct Bmp {
    // Width and height are in file pixels; height is stored positive and its sign is kept in
    // topDown.
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // offset is where pixel data starts in bytes; rowBytes is one stored row including its padding
    // to a multiple of four.
    size_t offset = 0, rowBytes = 0;
    bool topDown = false;

    // Returns a default Bmp (width 0) with problem set on any failure, so callers must check
    // problem before using the result.
    static Bmp Read(const std::string& path, std::string& problem) {
        Bmp bmp;
        bmp.bytes = Slurp(path);
        const auto& b = bmp.bytes;
        // 54 bytes is the 14-byte file header plus the 40-byte info header that the field offsets
        // below assume.
        if (b.size() < 54) {
            problem = "missing or shorter than a header";
            return {};
        }
        if (b[0] != 'B' || b[1] != 'M') {
            problem = "not a BMP";
            return {};
        }
        // The info header's own size sits at offset 14; anything under 40 is an older layout whose
        // fields lie elsewhere.
        if (U32(b, 14) < 40) {
            problem = "old-style header";
            return {};
        }
        // Width at 18 and height at 22 are signed; a negative height marks rows stored top to
        // bottom.
        const int32_t w = int32_t(U32(b, 18)), h = int32_t(U32(b, 22));
        if (U16(b, 28) != 24) {
            problem = "not 24 bits a pixel";
            return {};
        }
        if (U32(b, 30) != 0) {
            problem = "compressed";
            return {};
        }
        // Zero or negative width, or zero height, is refused here so the row arithmetic below
        // never works on an empty image.
        if (w <= 0 || h == 0) {
            problem = "empty";
            return {};
        }
        bmp.width = w;
        bmp.height = h < 0 ? -h : h;
        bmp.topDown = h < 0;
        bmp.offset = U32(b, 10);
        // Each row holds three bytes a pixel rounded up to a multiple of four: width 5 gives 15 +
        // 3 = 18, masked down to 16.
        bmp.rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
        // Makes sure every row the At method can reach lies inside the loaded bytes.
        if (bmp.offset + bmp.rowBytes * bmp.height > b.size()) {
            problem = "pixel data cut short";
            return {};
        }
        return bmp;
    }
    // Red, green and blue of the pixel at (x, y) counted from the top-left.
    std::array<uint8_t, 3> At(int x, int y) const {
        // Bottom-up files store the picture's last row first, so y = 0 maps to stored row height −
        // 1 unless topDown.
        const size_t row = topDown ? size_t(y) : size_t(height - 1 - y);
        const uint8_t* p = bytes.data() + offset + row * rowBytes + size_t(x) * 3;
        // Pixels are stored blue, green, red; the order is reversed here. x and y must lie within
        // width and height, as nothing is checked.
        return {p[2], p[1], p[0]};
    }
    // Pure black counts as see-through; any other colour, however dark, is drawn.
    bool SeeThrough(int x, int y) const {
        const auto c = At(x, y);
        return c[0] == 0 && c[1] == 0 && c[2] == 0;
    }
};

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;

    // Walks the RIFF chunks after the 12-byte header, taking format fields from "fmt " and 16-bit
    // little-endian samples from "data"; other chunks are skipped.
    static Wav Read(const std::string& path, std::string& problem) {
        const std::vector<uint8_t> b = Slurp(path);
        if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
            std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
            problem = "not a RIFF WAVE file";
            return {};
        }
        Wav wav;
        bool haveFormat = false;
        // Stops when fewer than eight bytes remain for another chunk's id and size.
        for (size_t at = 12; at + 8 <= b.size();) {
            const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
            const size_t size = U32(b, at + 4);
            if (at + 8 + size > b.size()) {
                problem = "chunk " + id + " cut short";
                return {};
            }
            if (id == "fmt ") {
                // Format tag 1 is uncompressed PCM; channels, rate and bits per sample sit at
                // fixed offsets after it.
                if (U16(b, at + 8) != 1) {
                    problem = "not PCM";
                    return {};
                }
                wav.channels = U16(b, at + 10);
                wav.rate = int(U32(b, at + 12));
                wav.bits = U16(b, at + 22);
                haveFormat = true;
            } else if (id == "data") {
                // Samples are read as 16-bit whatever the bits field says; the test checks bits
                // separately. A trailing odd byte is dropped by the i + 1 bound.
                for (size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(int16_t(U16(b, at + 8 + i)));
            }
            // Chunks are padded to an even length, so an odd size of 7 advances 8 + 7 + 1 = 16
            // bytes.
            at += 8 + size + (size & 1);
        }
        // The Wav is still returned here with problem set; the caller's check on problem is what
        // stops it.
        if (!haveFormat || wav.samples.empty()) problem = "no format or no samples";
        return wav;
    }
};

TEST(Assets, EveryPictureTheGameLoadsIsThereAndDecodesAtItsSize) {
    // 82 for the game, and the nine marks of move help (three for each board).
    EXPECT_EQ(std::size(assets::kPictures), 91u);
    for (const assets::Picture& p : assets::kPictures) {
        std::string problem;
        const Bmp bmp = Bmp::Read(assets::DiskPath(kDataFolder, p.name), problem);
        ASSERT_TRUE(problem.empty()) << p.name << ": " << problem;
        // Files hold each picture at its table size multiplied by its scale.
        EXPECT_EQ(bmp.width, p.width * p.scale) << p.name;
        EXPECT_EQ(bmp.height, p.height * p.scale) << p.name;
        // Something is drawn in every picture.
        bool opaque = false;
        // Only every third pixel in each direction is sampled, stopping at the first drawn one;
        // pictures narrower than three pixels are excused from the check.
        for (int y = 0; y < bmp.height && !opaque; y += 3)
            for (int x = 0; x < bmp.width && !opaque; x += 3) opaque = !bmp.SeeThrough(x, y);
        EXPECT_TRUE(opaque || bmp.width < 3) << p.name << " is wholly see-through";
    }
}

TEST(Assets, FullScreenPicturesHaveNoSeeThroughPixels) {
    // These lie under everything else; a pure black pixel would show the cleared screen.
    for (const char* name :
         {"Graphics\\Game\\Mist Mountain Screen.bmp", "Graphics\\Game\\Dungeon Screen.bmp", "Graphics\\Game\\Sand.bmp",
          "Graphics\\Game\\Water.bmp", "Graphics\\Game\\Winner.bmp", "Graphics\\Game\\Loser.bmp",
          "Graphics\\Gui\\Main Background.bmp", "Graphics\\Title\\Pixel.bmp"}) {
        std::string problem;
        const Bmp bmp = Bmp::Read(assets::DiskPath(kDataFolder, name), problem);
        ASSERT_TRUE(problem.empty()) << name << ": " << problem;
        int holes = 0;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x) holes += bmp.SeeThrough(x, y);
        EXPECT_EQ(holes, 0) << name;
    }
}

// Looks a picture up in the table and reads it; (x, y) below are in drawn pixels.
struct DrawnPicture {
    // Maps drawn-pixel coordinates to file pixels through scale: at scale 2, drawn (3, 1) covers
    // file columns 6–7 and rows 2–3.
    Bmp bmp;
    int scale = 1;
    // True only when every file pixel in the block is black.
    bool SeeThroughAt(int x, int y) const {
        // All the file pixels behind one drawn pixel.
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                if (!bmp.SeeThrough(x * scale + dx, y * scale + dy)) return false;
        return true;
    }
    // True only when no file pixel in the block is black, so a block that mixes both kinds is
    // neither solid nor see-through.
    bool SolidAt(int x, int y) const {
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                if (bmp.SeeThrough(x * scale + dx, y * scale + dy)) return false;
        return true;
    }
};

// Finds the picture by its exact game name. When it is absent, or its file fails to read, this
// records a non-fatal failure and returns a picture of width 0.
DrawnPicture Load(const std::string& name) {
    for (const assets::Picture& p : assets::kPictures)
        if (name == p.name) {
            std::string problem;
            DrawnPicture d{Bmp::Read(assets::DiskPath(kDataFolder, p.name), problem), p.scale};
            EXPECT_TRUE(problem.empty()) << name << ": " << problem;
            return d;
        }
    ADD_FAILURE() << name << " is not in the table";
    return {};
}

TEST(Assets, PiecesStandOnTheirBaseCentreAndNothingShowsBelowIt) {
    for (const char* colour : {"White", "Black"})
        for (const char* type : {"King", "Queen", "Rook", "Bishop", "Knight", "Pawn"}) {
            const std::string name = std::string("Graphics\\Game\\") + colour + " " + type + ".bmp";
            const DrawnPicture piece = Load(name);
            // A failed Load has width 0; skipping avoids reading pixels from an empty picture.
            if (piece.bmp.width == 0) continue;
            // Coordinates here and below are in drawn pixels, so they hold whatever scale each
            // piece file uses.
            EXPECT_TRUE(piece.SolidAt(34, 70)) << name << ": the body above the base centre";
            EXPECT_TRUE(piece.SolidAt(34, 40) || std::string(type) == "Pawn") << name << ": a tall piece rises";
            // The base's front rim ends within a few pixels below its centre.
            for (int y = 90; y < 127; ++y)
                for (int x = 0; x < 63; ++x) ASSERT_TRUE(piece.SeeThroughAt(x, y)) << name << " at " << x << "," << y;
            // Nothing touches the sides, so neighbouring pieces never merge.
            for (int y = 0; y < 127; ++y) {
                EXPECT_TRUE(piece.SeeThroughAt(0, y)) << name;
                EXPECT_TRUE(piece.SeeThroughAt(62, y)) << name;
            }
        }
}

// Each tile must be drawn just inside the corners of its top face and clear outside that shape.
TEST(Assets, TilesFillTheirDiamondAndLeaveTheCornersClear) {
    for (const char* name : {"Graphics\\Game\\Blue Glass Tile.bmp", "Graphics\\Game\\White Glass Tile.bmp",
                             "Graphics\\Game\\Grey Glass Tile.bmp", "Graphics\\Game\\Moon Rock Tile.bmp",
                             "Graphics\\Game\\Smooth Rock Tile.bmp", "Graphics\\Game\\Selected Tile.bmp"}) {
        const DrawnPicture tile = Load(name);
        if (tile.bmp.width == 0) continue;
        // Inside the top face, just within each of its corners (0,23) (47,0) (92,22) (45,45).
        for (auto [x, y] :
             {std::pair{46, 22}, std::pair{4, 23}, std::pair{47, 3}, std::pair{88, 22}, std::pair{45, 42}})
            EXPECT_TRUE(tile.SolidAt(x, y)) << name << " at " << x << "," << y;
        // Outside it: above the left and right corners, and the picture's far corners.
        for (auto [x, y] :
             {std::pair{4, 4}, std::pair{90, 4}, std::pair{126, 62}, std::pair{0, 62}, std::pair{110, 30}})
            EXPECT_TRUE(tile.SeeThroughAt(x, y)) << name << " at " << x << "," << y;
    }
}

TEST(Assets, PointerAndListBoxKeepTheirShapes) {
    const DrawnPicture cursor = Load("Graphics\\Gui\\Cursor.bmp");
    EXPECT_TRUE(cursor.SolidAt(0, 0)) << "the pointer's tip is its top-left pixel";
    EXPECT_TRUE(cursor.SeeThroughAt(14, 0));
    const DrawnPicture box = Load("Graphics\\Gui\\Blue Marble Index Box.bmp");
    EXPECT_TRUE(box.SolidAt(100, 100));
    for (int x = 0; x < 255; ++x) EXPECT_TRUE(box.SeeThroughAt(x, 200)) << "below the box, at " << x;
}

// The raw logo has no header: exactly width × height × 3 bytes, and a point is counted wherever a
// pixel's first byte is non-zero.
TEST(Assets, TheRawLogoIsAPlainByteImage) {
    const std::vector<uint8_t> logo = Slurp(assets::DiskPath(kDataFolder, assets::kRawLogoName));
    ASSERT_EQ(logo.size(), size_t(assets::kRawLogoWidth) * assets::kRawLogoHeight * 3);
    size_t points = 0;
    for (size_t i = 0; i < logo.size(); i += 3) points += logo[i] != 0;
    EXPECT_GT(points, 2000u);
    // Fewer than half the pixels may be lit: a 100 × 50 logo is 15000 bytes, 5000 pixels, so at
    // most 2499 points.
    EXPECT_LT(points, logo.size() / 3 / 2);
}

TEST(Assets, EverySoundIsSixteenBitPcmWithoutClippingOrClicks) {
    EXPECT_EQ(std::size(assets::kSounds), 9u);
    for (const assets::Sound& s : assets::kSounds) {
        std::string problem;
        const Wav wav = Wav::Read(assets::DiskPath(kDataFolder, s.name), problem);
        ASSERT_TRUE(problem.empty()) << s.name << ": " << problem;
        EXPECT_EQ(wav.bits, 16) << s.name;
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << s.name;
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << s.name;
        int peak = 0;
        // Taking the absolute value as int keeps −32768 from overflowing; it becomes 32768.
        for (int16_t v : wav.samples) peak = std::max(peak, std::abs(int(v)));
        // Any sample at full scale in either direction counts as clipping.
        EXPECT_LT(peak, 32767) << s.name << " clips";
        EXPECT_GT(peak, 3000) << s.name << " is nearly silent";
        // The problem check above already guarantees at least one sample, so front and back are
        // valid.
        EXPECT_LT(std::abs(int(wav.samples.front())), 300) << s.name << " starts with a click";
        EXPECT_LT(std::abs(int(wav.samples.back())), 300) << s.name << " ends with a click";
        // Samples interleave channels, so 88200 stereo samples at 44100 Hz give 88200 / 2 / 44100
        // = 1 second.
        const double seconds = double(wav.samples.size()) / wav.channels / wav.rate;
        if (s.tune == assets::Tune::Click) {
            EXPECT_LT(seconds, 0.15) << s.name;
        }
        if (s.tune == assets::Tune::Wind) {
            EXPECT_GT(seconds, 10.0) << s.name;
        }
    }
}

TEST(Assets, TheGeneratorWritesTheSameBytesEveryTime) {
    namespace fs = std::filesystem;
    // The process id keeps runs that happen at the same time from sharing a folder.
    const fs::path base = fs::temp_directory_path() / ("corvane-assets-" + std::to_string(getpid()));
    const fs::path first = base / "a", second = base / "b";
    for (const fs::path& folder : {first, second}) {
        const std::string command = std::string("\"") + CORVANE_ASSETGEN + "\" --out \"" + folder.string() + "\"";
        // std::system returns 0 only when the generator exits with status 0; the quotes allow
        // spaces in either path.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::vector<std::string> names;
    for (const assets::Picture& p : assets::kPictures) names.push_back(p.name);
    for (const assets::Sound& s : assets::kSounds) names.push_back(s.name);
    names.push_back(assets::kRawLogoName);
    // Every picture, sound and the raw logo must exist in the first run's output and match the
    // second run byte for byte.
    for (const std::string& name : names) {
        const std::vector<uint8_t> a = Slurp(assets::DiskPath(first.string(), name.c_str()));
        const std::vector<uint8_t> b = Slurp(assets::DiskPath(second.string(), name.c_str()));
        ASSERT_FALSE(a.empty()) << name;
        EXPECT_TRUE(a == b) << name << " differs between two runs";
    }
    fs::remove_all(base);
}

}  // namespace
