// The Load Game panel reads the chosen saved game once and hands its record to the match screens,
// which start from that record: whatever happens to the file after Play, the chosen game starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "core/paths.h"
#include "core/tick.h"
#include "game/human_player.h"
#include "saves/save_protocol.h"
#include "saves/saved_game.h"
#include "screens/load_game_screen.h"
#include "screens/match_screen.h"
#include "screens/match_setup.h"
#include "screens/tournament_screen.h"
#include "tests/support/rules/board_fixture.h"
#include "tests/support/screens/screens_fixture.h"

namespace {

constexpr const char* kChosenPosition =
    "...k....\n........\n...K....\n........\n........\n........\n........\nQ.......\n";
constexpr const char* kOtherPosition =
    "q.......\n........\n........\n........\n........\n...k....\n........\n...K....\n";
constexpr const char* kSaveName = "Chosen";

// A game of a human (White) against an Initiate, Black to move second.
SavedGame GameOf(const char* position, const char* white, const char* black, uint8_t tournamentGame, int32_t theme) {
    CAnimationClocks clocks;  // the players only lend their names and skills
    const CHumanPlayer human(clocks, 0, 0, white);
    const CComputerPlayer computer(clocks, 1, 1, black, kPlayerInitiate);
    return SavedGameFromBoard(*BoardFromText(position), human, computer, tournamentGame, theme, 0);
}

class LoadGamePanel : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        OpenWindow();
    }

    static std::string SaveFile() { return Paths::Resolve(std::string("Saves\\") + kSaveName); }

    void WriteGame(const SavedGame& game) {
        std::string error;
        ASSERT_TRUE(Paths::CreateParentFolders(SaveFile()));
        ASSERT_TRUE(WriteSavedGame(SaveFile(), game, error)) << error;
    }

    // Lists the saved game, opens the panel, chooses Play on it and closes the panel, as the
    // screen manager does before it loads the screen asked for. Returns that screen's identifier.
    int32_t ListAndPlay() {
        const std::filesystem::path list = Paths::Resolve("Saves\\SavesList.csl");
        EXPECT_TRUE(ListSaveName(RealSaveFiles(), list.parent_path(), kSaveName).Saved());
        CLoadGameScreen panel(&Engine(), run);
        panel.Load();
        panel.Update();  // the first frame shows the list with its top row chosen
        EXPECT_STREQ(panel.savesBox->GetSelectedText(), kSaveName);
        panel.playButton->pressed = true;  // as a click on Play leaves it
        panel.Update();
        panel.Unload();
        EXPECT_NE(run.matchSetup, nullptr) << "no match was set up";
        return panel.GetNextId();
    }

    static void ExpectTheChosenGame(const CChessGame* game, int32_t theme) {
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->leave, 0);
        ASSERT_NE(game->player1, nullptr);
        ASSERT_NE(game->player2, nullptr);
        EXPECT_EQ(game->player1->name, "Ann");
        EXPECT_EQ(game->player2->name, "Zoun");
        EXPECT_EQ(game->theme, theme);
        EXPECT_EQ(BoardToText(*game->board), BoardToText(*BoardFromText(kChosenPosition)));
    }
};

}  // namespace

TEST_F(LoadGamePanel, GameStartsFromTheRecordReadAtPlayAfterTheFileIsGone) {
    WriteGame(GameOf(kChosenPosition, "Ann", "Zoun", 0, kBoardRiverOfLife));
    ASSERT_EQ(ListAndPlay(), kScreenMatch);
    std::filesystem::remove_all(std::filesystem::path(SaveFile()).parent_path());

    CMatchScreen match(&Engine(), run);
    ASSERT_TRUE(match.Load());
    ExpectTheChosenGame(match.Game(), kBoardRiverOfLife);
}

TEST_F(LoadGamePanel, TournamentGameContinuesFromTheRecordReadAtPlayAfterTheFileChanges) {
    WriteGame(GameOf(kChosenPosition, "Ann", "Zoun", 1, kBoardDungeon));
    ASSERT_EQ(ListAndPlay(), kScreenTournamentMatch);
    WriteGame(GameOf(kOtherPosition, "Someone", "Else", 1, kBoardMistMountain));  // another game, same name

    CTournamentScreen tournament(&Engine(), run);
    ASSERT_TRUE(tournament.Load());
    EXPECT_EQ(tournament.stage, kBoardDungeon);  // the chosen game's ladder stage
    ExpectTheChosenGame(tournament.Game(), kBoardDungeon);
}

// A line no save could have written is listed, as the list says, but Play never opens a file of
// that name, even one that is there: the Save box and import refuse the same names.
TEST_F(LoadGamePanel, PlayRefusesANameNoSaveCouldHaveWritten) {
    for (const char* name : {"Tab\there", "SavesList.csl.lock", "Left.4711-1.saving"}) {
        const std::filesystem::path list = Paths::Resolve("Saves\\SavesList.csl");
        std::filesystem::create_directories(list.parent_path());
        std::string error;
        ASSERT_TRUE(WriteSavedGame(list.parent_path() / name, GameOf(kChosenPosition, "Ann", "Zoun", 0, 1), error));
        std::ofstream(list, std::ios::binary | std::ios::trunc) << name << "\r\n";
        CLoadGameScreen panel(&Engine(), run);
        panel.Load();
        panel.Update();
        EXPECT_STREQ(panel.savesBox->GetSelectedText(), name);
        panel.playButton->pressed = true;
        panel.Update();
        panel.Unload();
        EXPECT_EQ(run.matchSetup, nullptr) << name;
        std::filesystem::remove_all(list.parent_path());
    }
}

// A long saves list: every name is a row, the last saved on top and chosen, and each frame writes
// only the four rows in view, from the top row down, the chosen one in yellow.
TEST_F(LoadGamePanel, LongListShowsEveryNameNewestFirstAndDrawsOnlyTheRowsInView) {
    constexpr int kNames = 20000;
    {
        ASSERT_TRUE(Paths::CreateParentFolders(Paths::Resolve("Saves\\SavesList.csl")));
        std::ofstream list(Paths::Resolve("Saves\\SavesList.csl"), std::ios::binary);
        for (int n = 1; n <= kNames; ++n) list << "Game " << n << "\r\n";
    }
    std::vector<CDrawnText> drawn;
    Engine().font->RecordDrawnTexts(&drawn);
    CLoadGameScreen panel(&Engine(), run);
    panel.Load();
    CGuiIndexBox& box = *panel.savesBox;
    ASSERT_EQ(box.RowCount(), static_cast<uint32_t>(kNames));
    for (int row = 0; row < kNames; ++row) {
        ASSERT_EQ(box.RowText(static_cast<size_t>(row)), "Game " + std::to_string(kNames - row)) << row;
    }
    EXPECT_EQ(box.GetSelectedText(), nullptr);  // nothing chosen before the first frame

    // The rows drawn in a frame: their texts and colours, each a row below the one before.
    auto rowsDrawn = [&] {
        drawn.clear();
        panel.Update();
        std::vector<std::pair<std::string, uint32_t>> rows;
        for (const CDrawnText& text : drawn) {
            EXPECT_EQ(text.rect.top, drawn.front().rect.top + 31 * static_cast<int>(rows.size()));
            rows.emplace_back(text.text, text.color);
        }
        return rows;
    };
    constexpr uint32_t kWhite = 0xFFFFFFFF, kYellow = 0xFFFFFF00;
    using Rows = std::vector<std::pair<std::string, uint32_t>>;
    EXPECT_EQ(rowsDrawn(),
              (Rows{{"Game 20000", kYellow}, {"Game 19999", kWhite}, {"Game 19998", kWhite}, {"Game 19997", kWhite}}));
    EXPECT_STREQ(box.GetSelectedText(), "Game 20000");
    EXPECT_EQ(drawn.front().rect.left, panel.left + 63);
    EXPECT_EQ(drawn.front().rect.top, panel.top + 70);

    // Three rows down by the down arrow (box-local, below the rows), then the third row in view chosen.
    for (int click = 0; click < 3; ++click) {
        box.Click(nullptr, 270, 215);
        Tick::Advance(CGuiIndexBox::kRepeatMs + 1);
    }
    box.Click(nullptr, 100, 70 + 2 * 31 + 15);
    EXPECT_EQ(box.TopRowIndex(), 3);
    EXPECT_EQ(box.SelectedRowIndex(), 5);
    EXPECT_EQ(rowsDrawn(),
              (Rows{{"Game 19997", kWhite}, {"Game 19996", kWhite}, {"Game 19995", kYellow}, {"Game 19994", kWhite}}));
    EXPECT_STREQ(box.GetSelectedText(), "Game 19995");
    Engine().font->RecordDrawnTexts(nullptr);
    panel.Unload();
}
