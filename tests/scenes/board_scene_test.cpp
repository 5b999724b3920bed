#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/tick.h"
#include "rules/board.h"
#include "scenes/ambient_sounds.h"
#include "scenes/board_scene.h"
#include "scenes/dungeon_scene.h"
#include "scenes/mist_mountain_scene.h"
#include "scenes/river_of_life_scene.h"
#include "tests/support/platform/platform_fixture.h"

namespace {

// Every picture of the fixture is one solid colour (never pure black, which is transparent), so a
// pixel tells which pictures lie on top of each other there.
constexpr uint32_t kMistBackground = 0x204060, kDungeonBackground = 0x402020, kSand = 0xC0A060;
constexpr uint32_t kClouds = 0xF0F0F0, kWater = 0x2040F0, kLand = 0x20A020;
constexpr uint32_t kBlueGlass = 0x3060F0, kWhiteGlass = 0xF0F0F0, kGreyGlass = 0x808080;
constexpr uint32_t kMoonRock = 0xF03030, kSmoothRock = 0x30F030, kSelected = 0xF0F000;
constexpr uint32_t kBandRed = 0xF00000, kBandBlue = 0x0000F0;

uint32_t PieceColour(int colour, int type) {
    return (colour == 0 ? 0xF00000u : 0x100000u) | static_cast<uint32_t>(0x10 + 0x28 * type) << 8 | 0x80u;
}

const char* const kPieceNames[6] = {"King", "Queen", "Rook", "Bishop", "Knight", "Pawn"};

// What a theme is made of, as the players see it.
struct Theme {
    const char* name;
    int32_t boardNumber;
    uint32_t evenTile, oddTile;
    uint8_t tileAlpha, highlightAlpha;
    int32_t boardShift;
};

const Theme kMistMountain = {"Mist Mountain", 1, kBlueGlass, kWhiteGlass, 100, 150, 0};
const Theme kDungeon = {"Dungeon", 2, kMoonRock, kSmoothRock, 255, 63, 60};
const Theme kRiverOfLife = {"River Of Life", 3, kWhiteGlass, kGreyGlass, 150, 100, -60};
const Theme kThemes[] = {kMistMountain, kDungeon, kRiverOfLife};

// One quad as the scene should draw it: a solid colour with an alpha, composed over what is there.
struct Quad {
    float left, top, right, bottom;
    uint32_t rgb;
    uint8_t alpha;
};

uint32_t Blend(uint32_t below, uint32_t above, uint8_t alpha) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const uint32_t b = (below >> shift) & 0xFF, a = (above >> shift) & 0xFF;
        out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// The frame the quads make, one pixel at a time, for comparison with what was really drawn.
class ExpectedFrame {
public:
    void Add(const Quad& quad) { quads.push_back(quad); }
    void AddAt(float x, float y, float width, float height, uint32_t rgb, uint8_t alpha) {
        Add({x, y, x + width, y + height, rgb, alpha});
    }

    uint32_t At(int x, int y) const {
        const float cx = x + 0.5f, cy = y + 0.5f;
        uint32_t colour = 0;  // the frame is cleared to black
        for (const Quad& q : quads) {
            if (cx >= q.left && cx < q.right && cy >= q.top && cy < q.bottom) colour = Blend(colour, q.rgb, q.alpha);
        }
        return colour;
    }
    // Pixels right at a quad's edge may go either way.
    bool NearAnEdge(int x, int y) const {
        const float cx = x + 0.5f, cy = y + 0.5f;
        for (const Quad& q : quads) {
            const bool besideRows = cy > q.top - 2 && cy < q.bottom + 2;
            const bool besideColumns = cx > q.left - 2 && cx < q.right + 2;
            if (besideRows && (std::abs(cx - q.left) < 2 || std::abs(cx - q.right) < 2)) return true;
            if (besideColumns && (std::abs(cy - q.top) < 2 || std::abs(cy - q.bottom) < 2)) return true;
        }
        return false;
    }

private:
    std::vector<Quad> quads;
};

// The tiles in square order (rows 0 to 7, each from column 7 down to 0), each followed by its
// highlight, then the pieces in the same square order at their own sprite positions.
void AddBoard(ExpectedFrame& expected, const CBoard& board, const Theme& theme) {
    for (int row = 0; row < 8; ++row) {
        for (int col = 7; col >= 0; --col) {
            const CBoardSquare& square = board.squares[row][col];
            const uint32_t tile = (row + col) % 2 == 0 ? theme.evenTile : theme.oddTile;
            expected.AddAt(square.x, square.y, 127, 63, tile, theme.tileAlpha);
            if (square.highlighted) expected.AddAt(square.x, square.y, 127, 63, kSelected, theme.highlightAlpha);
        }
    }
    for (int row = 0; row < 8; ++row) {
        for (int col = 7; col >= 0; --col) {
            const CPiece* piece = board.PieceAt(row, col);
            if (piece) expected.AddAt(piece->x, piece->y, 63, 127, PieceColour(piece->colour, piece->type), 180);
        }
    }
}

// Writes a short ".wav" of silence: the scene only needs sounds that play long enough to be seen
// playing while a test runs.
void WriteSilence(const std::string& gameName, int seconds) {
    const uint32_t rate = 8000, bytes = rate * static_cast<uint32_t>(seconds);
    std::ostringstream header;
    auto u32 = [&header](uint32_t v) { header.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&header](uint16_t v) { header.write(reinterpret_cast<const char*>(&v), 2); };
    header << "RIFF";
    u32(36 + bytes);
    header << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    header << "data";
    u32(bytes);
    const std::string path = Paths::Resolve(gameName);
    ASSERT_TRUE(Paths::CreateParentFolders(path));
    std::ofstream file(path, std::ios::binary);
    file << header.str() << std::string(bytes, '\x80');
}

class BoardSceneTest : public HeadlessTest {
protected:
    // The rhythm of the ambient sounds, as a run of the game keeps it.
    CAmbientSoundTimers soundTimers;
    void SetUp() override {
        HeadlessTest::SetUp();
        WriteThemePictures();
        for (const char* sound : {"Sounds\\Wind.wav", "Sounds\\Scream.wav", "Sounds\\Water.wav"}) {
            WriteSilence(sound, 20);
        }
        OpenWindow();
        Tick::Set(kStart);
    }

    void WriteThemePictures() {
        const std::pair<const char*, uint32_t> solid[] = {
            {"Mist Mountain Screen", kMistBackground},
            {"Dungeon Screen", kDungeonBackground},
            {"Sand", kSand},
            {"Clouds1", kClouds},
            {"Water", kWater},
            {"Blue Glass Tile", kBlueGlass},
            {"White Glass Tile", kWhiteGlass},
            {"Grey Glass Tile", kGreyGlass},
            {"Moon Rock Tile", kMoonRock},
            {"Smooth Rock Tile", kSmoothRock},
            {"Selected Tile", kSelected},
        };
        for (const auto& [name, rgb] : solid) WriteSolidPicture(Picture(name), 8, 8, rgb);
        for (int type = 0; type < 6; ++type) {
            WriteSolidPicture(Picture(std::string("White ") + kPieceNames[type]), 8, 8, PieceColour(0, type));
            WriteSolidPicture(Picture(std::string("Black ") + kPieceNames[type]), 8, 8, PieceColour(1, type));
        }
        // The land covers the river's lower half only; pure black is transparent.
        WritePicture(Picture("River Of Life Land"), 800, 600, [](int, int y) { return y < 300 ? 0u : kLand; });
    }
    static std::string Picture(const std::string& name) { return "Graphics\\Game\\" + name + ".bmp"; }

    // Draws one frame of the scene on a cleared screen and reads it back.
    std::vector<uint32_t> RenderFrame(CBoardScene& scene, CBoard& board) {
        Graphics().BeginFrame();
        Graphics().ClearScreen(0, 0, 0, 255);
        scene.Render(&Graphics(), Engine().audio.get(), Engine().mouse.get(), Engine().keyboard.get(), board);
        return ReadFrame();
    }
    std::unique_ptr<CBoardScene> LoadedScene(const Theme& theme) {
        auto scene = CreateBoardScene(theme.boardNumber, soundTimers);
        scene->Load(&Graphics(), Engine().audio.get());
        return scene;
    }
    int PlayingCount(const CBoardScene& scene) {
        return scene.AmbientSound() ? Engine().audio->PlayingCount(*scene.AmbientSound()) : 0;
    }

    // One frame of a sound test: when it is drawn (milliseconds after a test's own time 0) and how
    // many copies of the scene's sound play after it.
    struct SoundFrame {
        uint32_t at;
        int playing;
        const char* what = "";
    };
    void ExpectSoundsAfterFrames(CBoardScene& scene, CBoard& board, uint32_t timeZero,
                                 std::initializer_list<SoundFrame> frames) {
        for (const SoundFrame& f : frames) {
            Tick::Set(timeZero + f.at);
            RenderFrame(scene, board);
            EXPECT_EQ(PlayingCount(scene), f.playing) << "frame at " << f.at << " ms " << f.what;
        }
    }

    static constexpr uint32_t kStart = 50000;
};

// The theme's layers under the board, which its tiles blend into.
void AddBackdrop(ExpectedFrame& expected, const Theme& theme) {
    if (theme.boardNumber == 1) expected.AddAt(0, 0, 800, 600, kMistBackground, 255);
    if (theme.boardNumber == 2) expected.AddAt(0, 0, 800, 600, kDungeonBackground, 255);
    if (theme.boardNumber == 3) {
        expected.AddAt(0, 0, 800, 600, kSand, 255);
        expected.AddAt(0, -1000, 2800, 2600, kWater, 120);  // a fresh layer has not drifted yet
        expected.AddAt(0, 300, 800, 300, kLand, 255);
    }
}

TEST_F(BoardSceneTest, EachThemeDrawsItsLayersTilesHighlightsAndPieces) {
    for (const Theme& theme : kThemes) {
        CBoard board;
        board.SetUpPieces(1);
        board.squares[0][7].highlighted = true;
        board.squares[4][4].highlighted = true;
        board.squares[6][3].highlighted = true;
        // The pawn on (6, 3) is half way to (5, 3): it is drawn where its sprite is.
        board.PieceAt(6, 3)->x -= 22;
        board.PieceAt(6, 3)->y -= 11;
        auto scene = LoadedScene(theme);
        const std::vector<uint32_t> frame = RenderFrame(*scene, board);

        ExpectedFrame expected;
        AddBackdrop(expected, theme);
        AddBoard(expected, board, theme);
        if (theme.boardNumber == 1) expected.AddAt(-2000, 0, 2800, 1200, kClouds, 150);  // over everything
        int compared = 0, wrong = 0;
        std::string firstWrong;
        for (int y = 1; y < 600; y += 4) {
            for (int x = 1; x < 800; x += 4) {
                if (expected.NearAnEdge(x, y)) continue;
                ++compared;
                const ::testing::AssertionResult near = ColorNear(PixelAt(frame, x, y), expected.At(x, y), 5);
                if (!near && ++wrong <= 3) {
                    firstWrong += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + near.message();
                }
            }
        }
        EXPECT_GT(compared, 20000) << theme.name;
        EXPECT_EQ(wrong, 0) << theme.name << ":" << firstWrong;
    }
}

// A point in one tile that no other tile covers, on the empty board of the theme.
TEST_F(BoardSceneTest, CornerSquaresOfRowZeroShowTheirParityTiles) {
    for (const Theme& theme : kThemes) {
        CBoard board;
        board.ClearPieces();
        auto scene = LoadedScene(theme);
        const std::vector<uint32_t> frame = RenderFrame(*scene, board);
        ExpectedFrame backdrop;
        AddBackdrop(backdrop, theme);
        struct Corner {
            int col;
            int dx, dy;  // from the tile's top-left corner, away from the neighbouring tiles
            uint32_t tile;
        };
        for (const Corner& corner : {Corner{0, 10, 50, theme.evenTile}, Corner{7, 110, 10, theme.oddTile}}) {
            const int x = board.squares[0][corner.col].x + corner.dx, y = board.squares[0][corner.col].y + corner.dy;
            uint32_t colour = Blend(backdrop.At(x, y), corner.tile, theme.tileAlpha);
            if (theme.boardNumber == 1) colour = Blend(colour, kClouds, 150);
            EXPECT_TRUE(ColorNear(PixelAt(frame, x, y), colour, 5)) << theme.name << " column " << corner.col;
        }
    }
}

// On the Dungeon's opaque tiles the last picture drawn is the one seen. The board lies 60 pixels
// lower there; the points are worked out from the tiles' rectangles (127 x 63) and the pieces'
// (63 x 127) after that shift.
TEST_F(BoardSceneTest, LaterSquaresCoverEarlierOnesAndPiecesCoverAllTiles) {
    CBoard board;
    board.ClearPieces();
    board.squares[0][7].highlighted = true;
    board.PutPiece(0, 7, CreatePiece(kRook));
    auto knight = CreatePiece(kKnight);
    knight->colour = 1;
    board.PutPiece(3, 3, std::move(knight));
    // The knight is on its way from (3, 3) to (2, 3): its sprite is half a row up.
    board.PieceAt(3, 3)->x -= 22;
    board.PieceAt(3, 3)->y -= 11;
    auto scene = LoadedScene(kDungeon);
    const std::vector<uint32_t> frame = RenderFrame(*scene, board);
    ASSERT_EQ(board.squares[0][7].y, 191);

    const uint32_t even = kMoonRock, odd = kSmoothRock, rook = PieceColour(0, kRook);
    struct Point {
        const char* what;
        int x, y;
        uint32_t expected;
    };
    const Point points[] = {
        {"(0,6) over (0,7): columns run from 7 down to 0", 380, 225, even},
        {"(1,7) over (0,7): rows run from 0 to 7", 480, 225, even},
        {"the highlight over its own tile (0,7)", 470, 200, Blend(odd, kSelected, 63)},
        {"the rook of (0,7) over the later tile (1,6)", 430, 241, Blend(odd, rook, 180)},
        {"the moving knight at its sprite, over (3,1)", 314, 400, Blend(even, PieceColour(1, kKnight), 180)},
        {"no knight where it would stand on (3,3)", 376, 309, even},
    };
    for (const Point& p : points) EXPECT_TRUE(ColorNear(PixelAt(frame, p.x, p.y), p.expected, 5)) << p.what;
}

TEST_F(BoardSceneTest, BoardOffsetIsAppliedOnceAtTheFirstFrameOfEachLoad) {
    for (const Theme& theme : kThemes) {
        CBoard board;
        board.SetUpPieces(1);
        const int32_t tileY = board.squares[0][0].y, pieceY = board.PieceAt(0, 0)->y, tileX = board.squares[0][0].x;
        auto expectShift = [&](int32_t loads, const char* when) {
            EXPECT_EQ(board.squares[0][0].y, tileY + loads * theme.boardShift) << theme.name << " " << when;
            EXPECT_EQ(board.PieceAt(0, 0)->y, pieceY + loads * theme.boardShift) << theme.name << " " << when;
            EXPECT_EQ(board.squares[0][0].x, tileX) << theme.name << " " << when;
        };
        auto scene = LoadedScene(theme);
        expectShift(0, "before the first frame");
        for (int frame = 0; frame < 3; ++frame) {
            RenderFrame(*scene, board);
            Tick::Advance(16);
        }
        expectShift(1, "after three frames");
        scene->Unload();
        scene->Load(&Graphics(), Engine().audio.get());
        RenderFrame(*scene, board);
        expectShift(2, "after a second Load");
        auto another = LoadedScene(theme);
        RenderFrame(*another, board);
        RenderFrame(*another, board);
        expectShift(3, "after a second scene on the same board");
    }
}

// The clouds picture has a red band in its left eighth; stretched over the 2800-pixel quad the
// band is 350 pixels wide and starts at the layer's left edge.
TEST_F(BoardSceneTest, CloudsDriftRightAndStartOverBeforeLeavingTheScreensLeftEdge) {
    WritePicture(Picture("Clouds1"), 800, 600, [](int x, int) { return x < 100 ? kBandRed : kBandBlue; });
    CBoard board;
    board.ClearPieces();
    auto scene = LoadedScene(kMistMountain);
    const uint32_t red = Blend(kMistBackground, kBandRed, 150), blue = Blend(kMistBackground, kBandBlue, 150);
    struct Frame {
        uint32_t sinceLoad;
        int bandEnd;  // the band's right end on screen; 0 when it is off the screen
        const char* what;
    };
    const Frame frames[] = {
        {0, 0, "left edge at -2000"},      {45000, 150, "1800 pixels at 40 per second: left edge at -200"},
        {49975, 349, "left edge at -1"},   {52000, 0, "a long frame past 2000 pixels starts over at -2000 at once"},
        {52000, 0, "the same tick again"}, {97000, 150, "45 seconds after starting over"},
    };
    for (const Frame& f : frames) {
        Tick::Set(kStart + f.sinceLoad);
        const std::vector<uint32_t> frame = RenderFrame(*scene, board);
        const int y = 40;  // above the board
        EXPECT_TRUE(ColorNear(PixelAt(frame, 0, y), f.bandEnd ? red : blue, 6)) << f.what;
        EXPECT_TRUE(ColorNear(PixelAt(frame, 799, y), blue, 6)) << f.what;
        if (f.bandEnd) {
            EXPECT_TRUE(ColorNear(PixelAt(frame, f.bandEnd - 8, y), red, 6)) << f.what;
            EXPECT_TRUE(ColorNear(PixelAt(frame, f.bandEnd + 8, y), blue, 6)) << f.what;
        }
    }
}

// The water picture is red in its top and left strips (100 pixels of 600 and 800): on the
// 2800 x 2600 quad they are 433 and 350 pixels wide, along the layer's top and left edges.
TEST_F(BoardSceneTest, WaterDriftsLeftAndDownAndStartsOverAfterAThousandPixels) {
    WritePicture(Picture("Water"), 800, 600, [](int x, int y) { return x < 100 || y < 100 ? kBandRed : kBandBlue; });
    WritePicture(Picture("River Of Life Land"), 8, 8, [](int, int) { return 0u; });
    CBoard board;
    board.ClearPieces();
    auto scene = LoadedScene(kRiverOfLife);
    const uint32_t red = Blend(kSand, kBandRed, 120), blue = Blend(kSand, kBandBlue, 120);
    struct Probe {
        uint32_t sinceLoad;
        int x, y;
        uint32_t expected;
        const char* what;
    };
    const Probe probes[] = {
        {20000, 140, 20, red, "200 pixels left: the left strip ends at 150"},
        {20000, 160, 20, blue, "200 pixels left: the left strip ends at 150"},
        {60000, 700, 145, red, "720 pixels down: the top strip ends at 153"},
        {60000, 700, 161, blue, "720 pixels down: the top strip ends at 153"},
        {83334, 340, 20, red, "past 1000 pixels down both drifts start over: left strip back at 0 to 350"},
        {83334, 360, 20, blue, "past 1000 pixels down both drifts start over: left strip back at 0 to 350"},
    };
    for (const Probe& p : probes) {
        Tick::Set(kStart + p.sinceLoad);
        const std::vector<uint32_t> frame = RenderFrame(*scene, board);
        EXPECT_TRUE(ColorNear(PixelAt(frame, p.x, p.y), p.expected, 6)) << p.what;
    }
}

TEST_F(BoardSceneTest, WindBlowsOnTheFirstFrameThenEveryTwoMinutesAcrossGames) {
    CBoard board;
    board.SetUpPieces(1);
    auto firstGame = LoadedScene(kMistMountain);
    ExpectSoundsAfterFrames(*firstGame, board, kStart, {{0, 1, "the run's first Mist Mountain frame"}, {60000, 1}});
    firstGame.reset();
    Tick::Set(kStart + 100000);
    auto secondGame = LoadedScene(kMistMountain);
    ExpectSoundsAfterFrames(
        *secondGame, board, kStart,
        {{100000, 0, "a new game does not blow again"}, {120000, 0}, {120001, 1}, {240001, 1}, {240002, 2}});
}

// The tick count wraps to 0 every 49.7 days; a deadline two minutes past the wrap is still two
// minutes away, not already passed (and one set after the wrap is not days away).
TEST_F(BoardSceneTest, WindKeepsItsTwoMinutesAcrossTheWrapOfTheTickCount) {
    CBoard board;
    board.SetUpPieces(1);
    const uint32_t firstWind = 0xFFFFFFFFu - 60000;
    Tick::Set(firstWind);
    auto scene = LoadedScene(kMistMountain);
    ExpectSoundsAfterFrames(*scene, board, firstWind, {{0, 1}, {1000, 1}, {70000, 1}, {120000, 1}, {120001, 2}});
}

TEST_F(BoardSceneTest, ScreamComesFourSecondsAfterTheRunsFirstDungeonFrameThenEvery95Seconds) {
    CBoard board;
    board.SetUpPieces(1);
    auto firstGame = LoadedScene(kDungeon);
    ExpectSoundsAfterFrames(*firstGame, board, kStart, {{0, 0}, {4000, 0}, {4001, 1}, {9000, 1}});
    firstGame->Unload();
    Tick::Set(kStart + 20000);
    auto secondGame = LoadedScene(kDungeon);
    ExpectSoundsAfterFrames(*secondGame, board, kStart,
                            {{20000, 0},
                             {24001, 0, "a later Dungeon game has no four-second wait of its own"},
                             {99001, 0},
                             {99002, 1, "95 seconds after the first scream"}});
}

TEST_F(BoardSceneTest, WaterIsRestartedWhenItHasEndedAtMostOnceASecond) {
    CBoard board;
    board.SetUpPieces(1);
    ASSERT_TRUE(Engine().audio->IsReady());
    auto firstGame = LoadedScene(kRiverOfLife);
    ExpectSoundsAfterFrames(*firstGame, board, kStart, {{0, 1}});
    Engine().audio->StopAllSounds();  // the water ends
    ExpectSoundsAfterFrames(*firstGame, board, kStart,
                            {{500, 0, "not checked again within the second"},
                             {1000, 0},
                             {1001, 1, "restarted"},
                             {2002, 1, "due, but still playing: not doubled"}});
    firstGame.reset();
    Tick::Set(kStart + 2500);
    auto secondGame = LoadedScene(kRiverOfLife);
    ExpectSoundsAfterFrames(*secondGame, board, kStart, {{2500, 1, "the next game's water starts at once"}});
}

TEST_F(BoardSceneTest, UnloadingTwiceOrDeletingAfterUnloadReleasesNothingTwice) {
    for (const Theme& theme : kThemes) {
        CBoard board;
        board.SetUpPieces(1);
        auto scene = LoadedScene(theme);
        EXPECT_TRUE(scene->IsLoaded()) << theme.name;
        EXPECT_NE(scene->AmbientSound(), nullptr) << theme.name;
        scene->Unload();
        scene->Unload();
        EXPECT_FALSE(scene->IsLoaded()) << theme.name;
        EXPECT_EQ(scene->AmbientSound(), nullptr) << theme.name;
        // An unloaded scene draws nothing and leaves the board where it is.
        const int32_t tileY = board.squares[0][0].y;
        const std::vector<uint32_t> frame = RenderFrame(*scene, board);
        EXPECT_TRUE(ColorNear(PixelAt(frame, 400, 300), 0x000000, 0)) << theme.name;
        EXPECT_EQ(board.squares[0][0].y, tileY) << theme.name;
        // Loaded again it draws again; its destructor then unloads it once more.
        scene->Load(&Graphics(), Engine().audio.get());
        EXPECT_FALSE(ColorNear(PixelAt(RenderFrame(*scene, board), 400, 300), 0x000000, 0)) << theme.name;
        scene->Unload();
        scene.reset();
    }
}

TEST_F(BoardSceneTest, WithoutPicturesOrSoundsTheSceneStillDrawsAndMovesTheBoard) {
    std::filesystem::remove_all(folder + "Graphics");
    std::filesystem::remove_all(folder + "Sounds");
    for (const Theme& theme : kThemes) {
        CBoard board;
        board.SetUpPieces(1);
        const int32_t tileY = board.squares[0][0].y;
        auto scene = LoadedScene(theme);
        const std::vector<uint32_t> frame = RenderFrame(*scene, board);
        Tick::Advance(5000);
        RenderFrame(*scene, board);
        // A sprite without a picture is drawn as a quad of its (white) vertex colour.
        EXPECT_FALSE(ColorNear(PixelAt(frame, 400, 300), 0x000000, 0)) << theme.name;
        EXPECT_EQ(board.squares[0][0].y, tileY + theme.boardShift) << theme.name;
    }
    EXPECT_NE(ReadWorkingFile("CDirectGraphics8 Log.txt").find("FAIL TO LOAD TEXTURE"), std::string::npos);
}

TEST(BoardSceneChoice, BoardNumberChoosesTheTheme) {
    CAmbientSoundTimers timers;
    EXPECT_NE(dynamic_cast<CMistMountainScene*>(CreateBoardScene(1, timers).get()), nullptr);
    EXPECT_NE(dynamic_cast<CDungeonScene*>(CreateBoardScene(2, timers).get()), nullptr);
    for (int32_t other : {3, 0, 4, -1}) {
        EXPECT_NE(dynamic_cast<CRiverOfLifeScene*>(CreateBoardScene(other, timers).get()), nullptr) << other;
    }
}

}  // namespace
