// The setup panels hand what the player chose to the match: the names typed, the player kind
// each skill button stands for, the board. The board banners keep one choice, which lasts for the
// run.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui_button.h"
#include "gui/gui_input_box.h"
#include "screens/free_play_setup_screen.h"
#include "screens/two_player_setup_screen.h"
#include "tests/support/app/game_flow_fixture.h"

namespace {

// Panel-local left edges of the name boxes.
constexpr int32_t kSingleNameBoxLeft = 224;  // free play and tournament
constexpr int32_t kFirstNameBoxLeft = 106;   // two player
constexpr int32_t kSecondNameBoxLeft = 339;
constexpr int32_t kTwoPlayerPlayLeft = 350;

class SetupPanels : public GameFlowTest {
protected:
    // One key down for a frame, then up until the box takes keys again.
    void PressKey(uint8_t key) {
        HoldKey(key);
        NextFrame();
        ReleaseKey(key);
        StepAfter(CGuiInputBox::kKeyDelayMs);
    }
    // Clicks the name box at `boxLeft` and types `name` (lower-case letters) over what it holds.
    void TypeName(int32_t boxLeft, const std::string& name) {
        ClickPanel(boxLeft + 60, 40);
        for (size_t i = 0; i < CGuiInputBox::kMaxInitial; ++i) PressKey(kKeyBackspace);
        static constexpr uint8_t kLetterKeys[26] = {kKeyA, kKeyB, kKeyC, kKeyD, kKeyE, kKeyF, kKeyG, kKeyH, kKeyI,
                                                    kKeyJ, kKeyK, kKeyL, kKeyM, kKeyN, kKeyO, kKeyP, kKeyQ, kKeyR,
                                                    kKeyS, kKeyT, kKeyU, kKeyV, kKeyW, kKeyX, kKeyY, kKeyZ};
        for (char letter : name) PressKey(kLetterKeys[letter - 'a']);
    }
    void PressSkillButton(int skill) { ClickPanel(kSkillButtonLefts[skill - 1] + 60, 215); }
    const CPlayer& HumanOfGame() {
        return RunningGame().player1->skill == 0 ? *RunningGame().player1 : *RunningGame().player2;
    }
    const CPlayer& ComputerOfGame() {
        return RunningGame().player1->skill == 0 ? *RunningGame().player2 : *RunningGame().player1;
    }
    // Leaves the running game and waits for the bare menu (a tournament shows its defeat first).
    void LeaveToTheMenu() {
        StepAfter(16);
        Leave();
        ASSERT_TRUE(RunUntil([&] { return Manager().CurrentId() == kScreenNone && Manager().MainMenu(); }));
        NextFrame();
        ExpectBackAtTheBareMenu();
    }
    std::string NamesOfGame() { return std::string(RunningGame().player1->name) + "/" + RunningGame().player2->name; }
};

}  // namespace

TEST_F(SetupPanels, TypedNamesReachTheGame) {
    Click(kFreePlayBanner);
    TypeName(kSingleNameBoxLeft, "ann");
    PressSkillButton(1);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(HumanOfGame().name, "ann");
    LeaveToTheMenu();

    Click(kTwoPlayerBanner);
    TypeName(kFirstNameBoxLeft, "bob");
    TypeName(kSecondNameBoxLeft, "eve");
    ClickPanel(kTwoPlayerPlayLeft + 60, 215);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    const std::string names = NamesOfGame();
    EXPECT_TRUE(names == "bob/eve" || names == "eve/bob") << names;
    LeaveToTheMenu();

    Click(kTournamentBanner);
    TypeName(kSingleNameBoxLeft, "kim");
    PressSkillButton(1);
    ASSERT_EQ(Manager().CurrentId(), kScreenTournamentMatch);
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
    EXPECT_EQ(HumanOfGame().name, "kim");
    EXPECT_EQ(RunningTournament().humanName, "kim");
    LeaveToTheMenu();
}

TEST_F(SetupPanels, EachSkillButtonGivesItsPlayerKind) {
    struct Case {
        MenuPoint banner;
        int32_t screen;
    };
    for (const Case c : {Case{kFreePlayBanner, kScreenMatch}, Case{kTournamentBanner, kScreenTournamentMatch}}) {
        for (const int32_t kind : {kPlayerInitiate, kPlayerDisciple, kPlayerCorvane}) {
            Click(c.banner);
            PressSkillButton(kind);
            ASSERT_EQ(Manager().CurrentId(), c.screen) << kind;
            ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5)) << kind;
            EXPECT_EQ(ComputerOfGame().skill, kind) << "screen " << c.screen;
            EXPECT_EQ(HumanOfGame().skill, kPlayerHuman) << "screen " << c.screen;
            LeaveToTheMenu();
        }
    }
}

TEST_F(SetupPanels, BoardBannersKeepOneOnAndTheRunRemembersTheChoice) {
    // Mist Mountain, then River Of Life: only the later banner stays on.
    Click(kFreePlayBanner);
    auto& freePlay = dynamic_cast<CFreePlaySetupScreen&>(*Manager().ActiveScreen());
    ClickPanel(kBoardBannerLefts[0] + 30, 130);
    ClickPanel(kBoardBannerLefts[2] + 30, 130);
    EXPECT_FALSE(freePlay.boardBanners[0]->IsOn());
    EXPECT_FALSE(freePlay.boardBanners[1]->IsOn());
    EXPECT_TRUE(freePlay.boardBanners[2]->IsOn());
    StepAfter(CGuiBanner::kToggleDelayMs);
    Click(kFreePlayBanner);  // the green banner again closes the panel
    ASSERT_EQ(Manager().CurrentId(), kScreenNone);

    // The two-player panel keeps a choice of its own: Mist Mountain.
    Click(kTwoPlayerBanner);
    auto& twoPlayer = dynamic_cast<CTwoPlayerSetupScreen&>(*Manager().ActiveScreen());
    ClickPanel(kBoardBannerLefts[0] + 30, 130);
    EXPECT_TRUE(twoPlayer.boardBanners[0]->IsOn());
    StepAfter(CGuiBanner::kToggleDelayMs);
    Click(kTwoPlayerBanner);
    ASSERT_EQ(Manager().CurrentId(), kScreenNone);

    // A later visit plays on the board chosen before, without choosing again.
    Click(kFreePlayBanner);
    PressSkillButton(1);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(RunningGame().theme, kBoardRiverOfLife);
    LeaveToTheMenu();

    Click(kTwoPlayerBanner);
    ClickPanel(kTwoPlayerPlayLeft + 60, 215);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    EXPECT_EQ(RunningGame().theme, kBoardMistMountain);
    LeaveToTheMenu();
}
