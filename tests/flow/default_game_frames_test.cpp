// The game as it plays without move help, frame for frame: scripted games on each board, with the
// build's own pictures, are drawn and every frame's pixels are folded into checksums. The expected
// checksums were recorded before move help existed; a change to them is a change to what every
// player sees, and move help must never cause one while it is off.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input.h"
#include "screens/screen_ids.h"
#include "tests/support/app/game_flow_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// The frame's red, green and blue, FNV-1a; the alpha bytes are not what the player sees.
uint64_t FrameChecksum(const std::vector<uint32_t>& frame) {
    uint64_t hash = kFnvOffset;
    for (uint32_t pixel : frame) {
        for (int shift : {16, 8, 0}) {
            hash ^= (pixel >> shift) & 0xFF;
            hash *= kFnvPrime;
        }
    }
    return hash;
}

struct Script {
    const char* name;
    bool freePlay;  // against the computer at Initiate, else Two Player
    int boardBannerLeft;
    // The running checksum at each step of the script, at the default pace and at 30 frames per
    // second (the second run of the flow tests).
    std::vector<uint64_t> checkpoints;
    std::vector<uint64_t> checkpointsAt30Fps;
};

void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

class DefaultGameFrames : public GameFlowTest, public ::testing::WithParamInterface<Script> {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // The build's pictures and sounds, read where the generator left them; saves and logs
        // still go to the test's own folder.
        for (const char* part : {"Graphics", "Sounds"})
            fs::create_directory_symlink(fs::path(CORVANE_DATA_DIR) / part, fs::path(folder) / part);
    }

    void StartScript(const Script& script) {
        if (script.freePlay) {
            OpenFreePlayAndChoose(script.boardBannerLeft, kSkillButtonLefts[0]);
        } else {
            Click(kTwoPlayerBanner);
            ClickPanel(script.boardBannerLeft + 30, 130);
            NextFrame();
            ClickPanel(kPlayButtonLeft + 60, 215);
        }
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
        Graphics().SetFrameCapture(true);
        afterEachFrame = [this] {
            ++frames;
            running = (running ^ FrameChecksum(Graphics().CapturedFrame())) * kFnvPrime;
        };
    }

    void Checkpoint() { checkpoints.push_back(running ^ frames); }

    uint8_t PersonColour() { return RunningGame().player1->skill == 0 ? 0 : 1; }

    void WaitForThePersonsTurn() {
        ASSERT_TRUE(RunUntil(
            [&] {
                return TurnColour() == PersonColour() && !RunningGame().player1->moving &&
                       !RunningGame().player2->moving;
            },
            2000));
        NextFrame();
    }

    // The side to move's pawn on column 4 selected, then a square three rows ahead of it clicked,
    // which no pawn can reach: refused, and in this game nothing says so.
    void RefusedClick() {
        const CBoard& board = *RunningGame().board;
        for (int row = 1; row < 7; ++row) {
            const CPiece* pawn = board.PieceAt(row, 4);
            if (!pawn || pawn->type != kPawn || pawn->colour != TurnColour()) continue;
            ClickSquare(row, 4);
            ClickSquare(pawn->forwardIsUp ? row + 3 : row - 3, 4);
            return;
        }
        FAIL() << "no pawn of the side to move on column 4";
    }

    uint64_t running = kFnvOffset;
    uint64_t frames = 0;
    std::vector<uint64_t> checkpoints;
};

std::string AsCode(const std::vector<uint64_t>& values) {
    std::ostringstream out;
    out << "{";
    for (size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << "0x" << std::hex << values[i] << "ull";
    out << "}";
    return out.str();
}

}  // namespace

TEST_P(DefaultGameFrames, DrawsWhatItDrewBeforeMoveHelp) {
    const Script& script = GetParam();
    StartScript(script);
    ASSERT_FALSE(HasFatalFailure());
    if (script.freePlay) WaitForThePersonsTurn();
    Checkpoint();
    // In a game without move help none of these keys does anything (H would switch move help on,
    // which is the player's choice to make).
    TapKeys({kKeyG});
    TapKeys({kKeyBackspace});
    TapKeys({kKeyLeftControl, kKeyZ});
    Checkpoint();
    RefusedClick();
    Checkpoint();
    for (int move = 0; move < 2; ++move) {
        PlayLegalMoveByClicks(3 * move + 1);
        if (script.freePlay) WaitForThePersonsTurn();
        TapKeys({kKeyBackspace});
        Checkpoint();
    }
    SetMateInOneFor(TurnColour());
    MateByClicks(TurnColour());
    for (int i = 0; i < 30; ++i) NextFrame();
    TapKeys({kKeyLeftControl, kKeyZ});
    Checkpoint();
    Leave();
    Checkpoint();

    const std::vector<uint64_t>& expected = TestFrameRate() ? script.checkpointsAt30Fps : script.checkpoints;
    EXPECT_EQ(checkpoints, expected) << "frames drawn: " << frames << "; checkpoints: " << AsCode(checkpoints);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DefaultGameFrames,
    ::testing::Values(
        Script{"FreePlayOnMistMountain",
               true,
               kBoardBannerLefts[0],
               {0x2cb9f11fb391670ull, 0x2b44edb71fe278a9ull, 0x2209d259431c2a80ull, 0x7ceb516e2a352eebull,
                0xc654b17581d468bcull, 0x83836f019a42ab54ull, 0x6d701f54c46dbd49ull},
               {0x48c4382cb7d1153dull, 0x2fc94eb63515dccbull, 0x798927dcedcb6402ull, 0xa96f7ea06fb6c621ull,
                0x71af570310d11b83ull, 0x7f8f5511ef3f0ee5ull, 0x28a63b7e04525c26ull}},
        Script{"TwoPlayerInTheDungeon",
               false,
               kBoardBannerLefts[1],
               {0xcbf29ce484222325ull, 0xed0e7f017b12a143ull, 0xb433c11321751358ull, 0x1d5c89d44523519full,
                0xb88e9e44f765e76eull, 0xd9c40a3422136679ull, 0x3b70c295cc665f3aull},
               {0xcbf29ce484222325ull, 0xed0e7f017b12a143ull, 0xb433c11321751358ull, 0xc8bd57249f0c660dull,
                0xe2be9c36baeed4e0ull, 0x2e2922626327e0e6ull, 0xf08b345d3f3c82a5ull}},
        Script{"TwoPlayerOnTheRiverOfLife",
               false,
               kBoardBannerLefts[2],
               {0xcbf29ce484222325ull, 0x8351b2ac7c63832cull, 0x9142643f555367caull, 0xe2f0abe51727ee37ull,
                0xf128663acb7cfabbull, 0x864e659156ae6e1full, 0xbfc00ccfd395a482ull},
               {0xcbf29ce484222325ull, 0x46754ac7ca436bcbull, 0x9b4dc4bca7f51249ull, 0x7a3a8290b21aa497ull,
                0xf43146a0d0dfc28dull, 0xfa122eea79795443ull, 0x5d17dbafb3d9f2f4ull}}),
    [](const ::testing::TestParamInfo<Script>& test) { return std::string(test.param.name); });
