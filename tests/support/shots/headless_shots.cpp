// The pictures of docs/playing.md that need a position no opening reaches quickly: the promotion
// prompt in the Dungeon, the win text on the River Of Life, and move help on each board. The headless game runs
// with the pictures and sounds the build generates (build/data), is driven through its menus as a
// player would, and each finished frame is written as a binary PPM (tools/screenshots turns them
// into docs/*.png).
//
// Usage: corvane-headless-shots <folder>   (writes promotion.ppm, win-text.ppm and
//        move-help-<board>.ppm there)
//
// Each picture is a run of the game flow fixture: when the game does not reach the state the
// picture is meant to show, the run fails and writes nothing for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "gui/gui_input_box.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "tests/support/app/game_flow_fixture.h"

namespace {

std::string outputFolder;

constexpr int kFrameWidth = 800, kFrameHeight = 600;
constexpr const char* kPlayerName = "Ann";
constexpr int32_t kNameBoxLeft = 224;                             // the Free Play panel's name box, panel-relative
constexpr int kMistMountain = 0, kDungeon = 1, kRiverOfLife = 2;  // indices into kBoardBannerLefts

// Rows as the board fixture reads them: row 0 (Black's back row, the upper left edge on screen)
// first. White's pawn on (1, 4) is one step from promotion.
constexpr const char* kPawnBeforePromotion =
    "r.....k.\n"
    "....P.pp\n"
    "..n..p..\n"
    "..p.....\n"
    "...B....\n"
    "..N..P..\n"
    "PP...QPP\n"
    "..R...K.\n";
// The rook on (4, 3) mates on Black's back row: the king is walled in by its own pawns, and no
// black piece reaches the row.
constexpr const char* kRookBeforeBackRowMate =
    "......k.\n"
    ".....ppp\n"
    "..p.....\n"
    ".p....n.\n"
    "...R....\n"
    "..N..B..\n"
    "PP...PPP\n"
    "......K.\n";

// Black's knight takes White's queen with check: the computer, to move, will not miss it.
constexpr const char* kKnightTakesQueenWithCheck =
    "k.......\n"
    "pp......\n"
    "........\n"
    "...n....\n"
    "........\n"
    "..Q.....\n"
    "PPP..PPP\n"
    "...K....\n";

bool WritePpm(const std::string& path, const std::vector<uint32_t>& argb) {
    if (argb.size() != static_cast<size_t>(kFrameWidth) * kFrameHeight) return false;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kFrameWidth << ' ' << kFrameHeight << "\n255\n";
    for (const uint32_t pixel : argb) {
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
        out.write(rgb, 3);
    }
    return out.good();
}

class HeadlessShot : public GameFlowTest {
protected:
    // The game flow fixture's start, on the generated pictures and sounds instead of an empty
    // data folder; the working folder (logs, saves) stays the fixture's temporary one.
    void SetUp() override {
        ScreensTest::SetUp();
        Paths::SetDataFolder(CORVANE_DATA_DIR);
        OpenGame(true);
        Step();
    }

    // One key down for a frame (with Shift when `upper`), then up until the box takes keys again.
    void PressKey(uint8_t key, bool upper = false) {
        if (upper) HoldKey(kKeyLeftShift);
        HoldKey(key);
        NextFrame();
        ReleaseKey(key);
        if (upper) ReleaseKey(kKeyLeftShift);
        StepAfter(CGuiInputBox::kKeyDelayMs);
    }

    // Types `name` (letters) over what the Free Play panel's name box holds.
    void TypeName(const std::string& name) {
        ClickPanel(kNameBoxLeft + 60, 40);
        for (size_t i = 0; i < CGuiInputBox::kMaxInitial; ++i) PressKey(kKeyBackspace);
        static constexpr uint8_t kLetterKeys[26] = {kKeyA, kKeyB, kKeyC, kKeyD, kKeyE, kKeyF, kKeyG, kKeyH, kKeyI,
                                                    kKeyJ, kKeyK, kKeyL, kKeyM, kKeyN, kKeyO, kKeyP, kKeyQ, kKeyR,
                                                    kKeyS, kKeyT, kKeyU, kKeyV, kKeyW, kKeyX, kKeyY, kKeyZ};
        for (const char letter : name) {
            const bool upper = letter >= 'A' && letter <= 'Z';
            PressKey(kLetterKeys[(upper ? letter - 'A' : letter - 'a')], upper);
        }
    }

    // Free Play against the Initiate on `board` under the player's name, with the player White:
    // the colours are drawn at random when a game starts, so a game that gives the player Black
    // is left and another started.
    void StartFreePlayAsWhite(int board) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            Click(kFreePlayBanner);
            ASSERT_EQ(Manager().CurrentId(), kScreenFreePlaySetup);
            TypeName(kPlayerName);
            ClickPanel(kBoardBannerLefts[board] + 30, 130);
            HoldMouse(kPanelLeft + kSkillButtonLefts[0] + 60, kPanelTop + 215);
            NextFrame();
            ReleaseMouse();
            NextFrame();
            ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
            ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
            StepAfter(16);
            ASSERT_EQ(Human().name, kPlayerName);
            if (Human().colour == 0) return;
            Leave();
            StepAfter(300);  // a banner takes a click every 300 ms
        }
        FAIL() << "twenty games in a row gave the player Black";
    }

    // The cursor in the top left corner, where the game starts it, out of the picture's way; then
    // a few frames, the last of them written to the output folder as `name`.ppm.
    void TakePicture(const std::string& name) {
        MoveMouse(0, 0);
        for (int i = 0; i < 5; ++i) NextFrame();
        Graphics().SetFrameCapture(true);
        NextFrame();
        Graphics().SetFrameCapture(false);
        const std::string path = outputFolder + "/" + name + ".ppm";
        ASSERT_TRUE(WritePpm(path, Graphics().CapturedFrame())) << path;
        std::printf("headless shots: %s\n", path.c_str());
    }
};

TEST_F(HeadlessShot, PromotionPromptInTheDungeon) {
    StartFreePlayAsWhite(kDungeon);
    SetPosition(kPawnBeforePromotion, 0);
    ClickSquare(1, 4);
    ClickSquare(0, 4);
    // The prompt holds the game until a number is pressed: the computer does not answer.
    ASSERT_TRUE(RunUntil([&] { return RunningGame().CheckPromotion() && !Human().moving; }));
    const CPiece* pawn = RunningGame().board->PieceAt(0, 4);
    ASSERT_TRUE(pawn && pawn->type == kPawn && pawn->colour == 0);
    TakePicture("promotion");
    EXPECT_TRUE(RunningGame().CheckPromotion());
    EXPECT_EQ(TurnColour(), 1);
}

TEST_F(HeadlessShot, WinTextOnTheRiverOfLife) {
    StartFreePlayAsWhite(kRiverOfLife);
    SetPosition(kRookBeforeBackRowMate, 0);
    ClickSquare(4, 3);
    ClickSquare(0, 3);
    ASSERT_TRUE(RunUntil([&] { return RunningGame().WinnerName() != nullptr; }));
    ASSERT_STREQ(RunningGame().WinnerName(), kPlayerName);
    TakePicture("win-text");
    EXPECT_STREQ(RunningGame().WinnerName(), kPlayerName);
}

// Every mark and word of move help at once: the computer's last move, the king in check, the
// king's squares once selected, "You play White", "Check", and why the king may not step next to
// the knight.
TEST_F(HeadlessShot, MoveHelpOnEachBoard) {
    run.game.assist = true;
    const struct {
        int board;
        const char* picture;
    } boards[] = {{kMistMountain, "move-help-mist-mountain"},
                  {kDungeon, "move-help-dungeon"},
                  {kRiverOfLife, "move-help-river-of-life"}};
    for (const auto& shot : boards) {
        StartFreePlayAsWhite(shot.board);
        SetPosition(kKnightTakesQueenWithCheck, 1);
        PlayerOfColour(1).openingPending = false;  // no book move in a set position
        ASSERT_TRUE(RunUntil([&] { return TurnColour() == 0 && !PlayerOfColour(1).moving; }, 2000));
        ASSERT_TRUE(RunningGame().IsInCheck(0)) << "the computer did not take the queen with check";
        NextFrame();
        ClickSquare(7, 3);
        ClickSquare(6, 4);
        ASSERT_EQ(RunningGame().refusalText, "Your king would be in check there");
        TakePicture(shot.picture);
        Leave();
        StepAfter(300);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane-headless-shots <folder to write promotion.ppm and win-text.ppm in>\n");
        return 2;
    }
    outputFolder = argv[1];
    return RUN_ALL_TESTS();
}
