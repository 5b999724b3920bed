// The pieces and the selected square stand out from every board as the game really draws them:
// frames of the starting position drawn headless through the game's own graphics device with the
// pictures the build generates (build/data), both ways round (either colour may start at the back).
//
// Contrast is a mean over the pixels a picture covers (where it is at least half opaque and no
// nearer piece hides it) of |L(frame) - L(the same frame without it)|, where L is the luminance
// with the Rec. 709 weights 0.2126, 0.7152, 0.0722 on the frame's 0-255 sRGB values as stored (no
// linearisation). A piece is measured against the frame without any piece, the highlight against
// the same square unselected.
//
// Each board's figures are printed; to see them:
//   ./build/tests/scenes/corvane-scenes-tests --gtest_filter='BoardContrast*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/paths.h"
#include "platform/media_factory.h"
#include "rules/board.h"
#include "scenes/ambient_sounds.h"
#include "scenes/board_pictures.h"
#include "scenes/board_scene.h"
#include "tests/support/platform/platform_fixture.h"

namespace {

// A piece must differ this much from what lies behind it, the selected square from itself
// unselected. Below these a black piece sinks into dark stone, a white one into mist and pale
// glass, and the selection into its tile.
constexpr double kLeastPieceContrast = 35;
constexpr double kLeastHighlightContrast = 25;

constexpr int kFrameWidth = 800, kFrameHeight = 600;
constexpr int kPieceWidth = static_cast<int>(CBoardPictures::kPieceWidth);
constexpr int kPieceHeight = static_cast<int>(CBoardPictures::kPieceHeight);
constexpr int kTileWidth = static_cast<int>(CBoardPictures::kTileWidth);
constexpr int kTileHeight = static_cast<int>(CBoardPictures::kTileHeight);

double Luminance(uint32_t argb) {
    return 0.2126 * ((argb >> 16) & 0xFF) + 0.7152 * ((argb >> 8) & 0xFF) + 0.0722 * (argb & 0xFF);
}

struct Theme {
    const char* name;
    int32_t boardNumber;
    const char* evenTile;  // under squares whose row + column is even
    const char* oddTile;
};

const Theme kMistMountain{"Mist Mountain", 1, "Blue Glass Tile", "White Glass Tile"};
const Theme kDungeon{"Dungeon", 2, "Moon Rock Tile", "Smooth Rock Tile"};
const Theme kRiverOfLife{"River Of Life", 3, "White Glass Tile", "Grey Glass Tile"};
const Theme kThemes[] = {kMistMountain, kDungeon, kRiverOfLife};

const char* const kColourNames[2] = {"White", "Black"};
const char* const kTypeNames[6] = {"King", "Queen", "Rook", "Bishop", "Knight", "Pawn"};

std::string GamePicture(const std::string& name) { return "Graphics\\Game\\" + name + ".bmp"; }
std::string PieceName(int colour, int type) { return std::string(kColourNames[colour]) + " " + kTypeNames[type]; }

// The squares the selection is measured on, empty in the starting position: one of each tile.
constexpr int kSelectedRow = 3;
constexpr int kSelectedCols[2] = {3, 4};  // row + column even, then odd

// Where a picture is at least half opaque, row by row over its drawn rectangle.
struct Coverage {
    int width = 0, height = 0;
    std::vector<bool> covered;
    bool At(int x, int y) const { return covered[static_cast<size_t>(y) * width + x]; }
};

// |L(a) - L(b)| summed over a set of pixels.
struct Difference {
    double sum = 0;
    int pixels = 0;
    void Add(uint32_t a, uint32_t b) {
        sum += std::fabs(Luminance(a) - Luminance(b));
        ++pixels;
    }
    double Mean() const { return pixels ? sum / pixels : 0; }
};

struct PieceFigure {
    std::string name;  // "Black Knight on (0, 1), Black at the back"
    Difference difference;
};

struct HighlightFigure {
    std::string tile;
    Difference difference;
};

struct BoardFigures {
    std::vector<PieceFigure> pieces;          // both starting sides
    std::vector<HighlightFigure> highlights;  // the even and the odd tile, for each side

    // The weakest of all, or of the pieces whose name starts with `colour`.
    const PieceFigure& WeakestPiece(const std::string& colour = "") const {
        auto weaker = [&colour](const PieceFigure& a, const PieceFigure& b) {
            const bool aCounts = a.name.starts_with(colour), bCounts = b.name.starts_with(colour);
            if (aCounts != bCounts) return aCounts;
            return a.difference.Mean() < b.difference.Mean();
        };
        return *std::min_element(pieces.begin(), pieces.end(), weaker);
    }
    const PieceFigure* Find(const std::string& name) const {
        for (const PieceFigure& p : pieces)
            if (p.name == name) return &p;
        return nullptr;
    }
};

// Draws a theme's starting position through the game's scene and measures it.
class ContrastMeter : public HeadlessTest {
protected:
    // The rhythm of the ambient sounds, as a run of the game keeps it.
    CAmbientSoundTimers soundTimers;
    BoardFigures Measure(const Theme& theme) {
        highlight = CoverageOf(GamePicture("Selected Tile"), kTileWidth, kTileHeight);
        for (int colour = 0; colour < 2; ++colour)
            for (int type = 0; type < 6; ++type)
                pieceCoverage[colour][type] =
                    CoverageOf(GamePicture(PieceName(colour, type)), kPieceWidth, kPieceHeight);
        BoardFigures figures;
        for (uint8_t side : {uint8_t{1}, uint8_t{0}}) MeasureStartingPosition(theme, side, figures);
        return figures;
    }

private:
    // What the game makes of a picture at its drawn size, from two draws at full alpha: over black
    // a pixel is a * colour, over white a * colour + (1 - a) * 255, so their difference gives the
    // picture's opacity a whatever its colour.
    Coverage CoverageOf(const std::string& file, int width, int height) {
        std::unique_ptr<CSprite> sprite = LoadPicture(&Graphics(), width, height, file.c_str());
        EXPECT_TRUE(sprite && sprite->HasPicture()) << file;
        const std::vector<uint32_t> overBlack = DrawAlone(*sprite, 0), overWhite = DrawAlone(*sprite, 255);
        Coverage coverage{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int seeThrough = static_cast<int>((PixelAt(overWhite, x, y) >> 8) & 0xFF) -
                                       static_cast<int>((PixelAt(overBlack, x, y) >> 8) & 0xFF);
                coverage.covered.push_back(seeThrough <= 127);
            }
        return coverage;
    }

    std::vector<uint32_t> DrawAlone(const CSprite& sprite, uint8_t clear) {
        Graphics().BeginFrame();
        Graphics().ClearScreen(clear, clear, clear, 255);
        Graphics().DrawSprite(sprite);
        return ReadFrame();
    }

    std::vector<uint32_t> RenderFrame(CBoardScene& scene, CBoard& board) {
        Graphics().BeginFrame();
        Graphics().ClearScreen(0, 0, 0, 255);
        scene.Render(&Graphics(), Engine().audio.get(), Engine().mouse.get(), Engine().keyboard.get(), board);
        return ReadFrame();
    }

    // One side's starting position at the scene's first frame. The clock stands still, so the
    // clouds and the water lie the same in every frame drawn here.
    void MeasureStartingPosition(const Theme& theme, uint8_t side, BoardFigures& figures) {
        std::unique_ptr<CBoardScene> scene = CreateBoardScene(theme.boardNumber, soundTimers);
        scene->Load(&Graphics(), Engine().audio.get());
        CBoard board;
        board.SetUpPieces(side);
        const std::vector<uint32_t> withPieces = RenderFrame(*scene, board);  // the first frame shifts the board
        const std::vector<int> owner = PieceOwners(board);

        for (int i = 0; i < 2; ++i) {
            CBoardSquare& square = board.squares[kSelectedRow][kSelectedCols[i]];
            square.highlighted = true;
            const std::vector<uint32_t> selected = RenderFrame(*scene, board);
            square.highlighted = false;
            HighlightFigure figure{i == 0 ? theme.evenTile : theme.oddTile, {}};
            ForEachCovered(highlight, square.x, square.y, [&](size_t at) {
                if (owner[at] < 0) figure.difference.Add(selected[at], withPieces[at]);
            });
            figures.highlights.push_back(figure);
        }

        std::vector<PieceFigure> pieces;
        const std::string back = std::string(kColourNames[side]) + " at the back";
        ForEachPieceInDrawingOrder(board, [&](const CPiece& piece, int row, int col) {
            pieces.push_back({PieceName(piece.colour, piece.type) + " on (" + std::to_string(row) + ", " +
                                  std::to_string(col) + "), " + back,
                              {}});
        });
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) board.RemovePiece(row, col);  // the tiles stay shifted
        const std::vector<uint32_t> bare = RenderFrame(*scene, board);
        for (size_t at = 0; at < owner.size(); ++at)
            if (owner[at] >= 0) pieces[static_cast<size_t>(owner[at])].difference.Add(withPieces[at], bare[at]);
        figures.pieces.insert(figures.pieces.end(), pieces.begin(), pieces.end());
        scene->Unload();
    }

    template <class Visit>
    static void ForEachPieceInDrawingOrder(const CBoard& board, Visit visit) {
        for (int row = 0; row < 8; ++row)
            for (int col = 7; col >= 0; --col)
                if (const CPiece* piece = board.PieceAt(row, col)) visit(*piece, row, col);
    }

    template <class Visit>
    static void ForEachCovered(const Coverage& coverage, int32_t left, int32_t top, Visit visit) {
        for (int y = 0; y < coverage.height; ++y)
            for (int x = 0; x < coverage.width; ++x) {
                const int fx = left + x, fy = top + y;
                if (coverage.At(x, y) && fx >= 0 && fy >= 0 && fx < kFrameWidth && fy < kFrameHeight)
                    visit(static_cast<size_t>(fy) * kFrameWidth + fx);
            }
    }

    // For every pixel of the frame, the piece seen there (its index in drawing order), or -1: a
    // piece drawn later hides those drawn before it.
    std::vector<int> PieceOwners(const CBoard& board) const {
        std::vector<int> owner(static_cast<size_t>(kFrameWidth) * kFrameHeight, -1);
        int index = 0;
        ForEachPieceInDrawingOrder(board, [&](const CPiece& piece, int, int) {
            ForEachCovered(pieceCoverage[piece.colour][piece.type], piece.x, piece.y,
                           [&](size_t at) { owner[at] = index; });
            ++index;
        });
        return owner;
    }

    Coverage highlight;
    Coverage pieceCoverage[2][6];
};

// The real pictures, as the build writes them.
class BoardContrastTest : public ContrastMeter {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Paths::SetDataFolder(CORVANE_DATA_DIR);
        OpenWindow();
    }
};

TEST_F(BoardContrastTest, EveryPieceStandsOutFromEveryBoard) {
    for (const Theme& theme : kThemes) {
        const BoardFigures figures = Measure(theme);
        ASSERT_EQ(figures.pieces.size(), 64u) << theme.name;
        for (const char* colour : kColourNames) {
            const PieceFigure& p = figures.WeakestPiece(colour);
            std::printf("%-13s  weakest %s piece %5.1f  %s\n", theme.name, colour, p.difference.Mean(), p.name.c_str());
        }
        const PieceFigure& weakest = figures.WeakestPiece();
        for (const PieceFigure& piece : figures.pieces)
            EXPECT_GT(piece.difference.pixels, 200) << theme.name << ": " << piece.name << " hardly shows";
        EXPECT_GE(weakest.difference.Mean(), kLeastPieceContrast)
            << theme.name << ": the weakest piece, " << weakest.name << ", differs by " << weakest.difference.Mean()
            << " in luminance from the board behind it";
    }
}

TEST_F(BoardContrastTest, SelectedSquareStandsOutOnBothTilesOfEveryBoard) {
    for (const Theme& theme : kThemes) {
        const BoardFigures figures = Measure(theme);
        ASSERT_EQ(figures.highlights.size(), 4u) << theme.name;
        for (size_t i = 0; i < 2; ++i) {
            // Both sides' frames select the same square; the weaker figure counts.
            const HighlightFigure& a = figures.highlights[i];
            const HighlightFigure& b = figures.highlights[i + 2];
            const HighlightFigure& weaker = a.difference.Mean() <= b.difference.Mean() ? a : b;
            std::printf("%-13s  selected square on %-16s %5.1f\n", theme.name, weaker.tile.c_str(),
                        weaker.difference.Mean());
            EXPECT_GT(weaker.difference.pixels, 2000) << theme.name << ": the selected " << weaker.tile << " is hidden";
            EXPECT_GE(weaker.difference.Mean(), kLeastHighlightContrast)
                << theme.name << ": the selected " << weaker.tile << " differs by " << weaker.difference.Mean()
                << " in luminance from the unselected one";
        }
    }
}

// The measure itself, on plain pictures whose figures are known: every Dungeon picture one grey
// (the tiles opaque, as the Dungeon draws them). Over bare ground a piece's contrast is its alpha
// (180 of 255) times its step in luminance, the selection's its alpha (63) times its step; over
// another piece a see-through piece differs by more.
class ContrastMeasureTest : public ContrastMeter {
protected:
    static constexpr uint32_t kGround = 0x646464;  // luminance 100

    void SetUp() override {
        HeadlessTest::SetUp();
        WriteSolidPicture(GamePicture("Dungeon Screen"), 8, 8, kGround);
        for (const char* name : {"Moon Rock Tile", "Smooth Rock Tile"}) WriteTile(name, kGround);
        WriteTile("Selected Tile", 0xC8C8C8);  // luminance 200
        for (int type = 0; type < 6; ++type) {
            WriteSolidPicture(GamePicture(PieceName(0, type)), 8, 8, 0xC8C8C8);
            // A knight the colour of the ground shows only where it lies over another piece; the
            // other black pieces are luminance 20.
            WriteSolidPicture(GamePicture(PieceName(1, type)), 8, 8, type == kKnight ? kGround : 0x141414);
        }
        OpenWindow();
    }

    // A diamond a little inside the tile's top face, so that the later tiles, drawn over a
    // square's highlight, leave it whole; the ground shows in the gaps.
    void WriteTile(const char* name, uint32_t rgb) {
        WritePicture(GamePicture(name), kTileWidth, kTileHeight, [rgb](int x, int y) {
            return std::abs(x + 0.5 - 46) / 46 + std::abs(y + 0.5 - 22.5) / 22.5 <= 0.9 ? rgb : 0u;
        });
    }
};

TEST_F(ContrastMeasureTest, FiguresAreTheLuminanceStepsTimesTheGameAlphas) {
    const BoardFigures figures = Measure(kDungeon);
    ASSERT_EQ(figures.pieces.size(), 64u);
    const PieceFigure& weakest = figures.WeakestPiece();
    EXPECT_EQ(weakest.name.substr(0, 12), "Black Knight") << weakest.name;
    EXPECT_LT(weakest.difference.Mean(), 17) << weakest.name;
    // The first piece drawn has nothing but ground behind it, and nearer pieces hide part of it:
    // what is left is its own step alone.
    struct Case {
        const char* piece;
        double contrast;
    };
    for (const Case& c : {Case{"Black Rook on (0, 7), Black at the back", 80 * 180 / 255.0},
                          Case{"White Rook on (0, 7), White at the back", 100 * 180 / 255.0}}) {
        const PieceFigure* figure = figures.Find(c.piece);
        ASSERT_NE(figure, nullptr) << c.piece;
        EXPECT_GT(figure->difference.pixels, 1000) << c.piece;
        EXPECT_NEAR(figure->difference.Mean(), c.contrast, 1.0) << c.piece;
    }
    for (const PieceFigure& piece : figures.pieces)
        if (piece.name.find("Knight") == std::string::npos) {
            EXPECT_GT(piece.difference.Mean(), 80 * 180 / 255.0 - 1) << piece.name;
        }
    ASSERT_EQ(figures.highlights.size(), 4u);
    for (const HighlightFigure& h : figures.highlights) {
        EXPECT_NEAR(h.difference.Mean(), 100 * 63 / 255.0, 1.0) << h.tile;
    }
}

}  // namespace
