// The whole game driven headless through its menus, as a player would: the screen manager with the
// title already played, clicks computed from the widget and board geometry, and the clock moved
// on by `frameMs` a frame (16 ms unless a test wants fewer, longer frames).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

#include "game/chess_game.h"
#include "screens/match_screen.h"
#include "screens/screen_manager.h"
#include "screens/tournament_screen.h"
#include "tests/support/screens/screens_fixture.h"

// The whole game in the headless window: the screen manager with every screen of the game, on the
// test's run state or another.
class GameScreensTest : public ScreensTest {
protected:
    // Opens the hidden window with the screen manager as its per-frame client, on the test's run
    // state or on `runState`. With `skipTitle` the run's title counts as played already, so the
    // main menu starts in its menu state.
    void OpenGame(bool skipTitle) { OpenGame(skipTitle, run); }
    void OpenGame(bool skipTitle, CRunState& runState);
    // The frame-rate cap the game runs at: none, unless CORVANE_TEST_FPS names one (the test
    // command runs the flow tests once more at 30 frames per second, so every timing is also
    // checked with the clock moving on further between frames).
    static std::optional<uint32_t> TestFrameRate();
    CScreenManager& Manager() { return *static_cast<CScreenManager*>(window->Client()); }
};

// Where a player clicks the main menu's banners: their centres.
struct MenuPoint {
    int32_t x, y;
};
inline constexpr MenuPoint kTournamentBanner{170, 380};
inline constexpr MenuPoint kFreePlayBanner{390, 380};
inline constexpr MenuPoint kTwoPlayerBanner{610, 380};
inline constexpr MenuPoint kLoadGameBanner{205, 525};
inline constexpr MenuPoint kOptionsBanner{420, 525};
// The left edges of the setup panels' board banners (Mist Mountain, Dungeon, River Of Life) and
// skill buttons (Initiate, Disciple, Corvane), and the Play button's, panel-relative.
inline constexpr int32_t kBoardBannerLefts[3] = {80, 224, 368};
inline constexpr int32_t kSkillButtonLefts[3] = {32, 191, 350};
inline constexpr int32_t kPlayButtonLeft = 350;

// Positions where the side named mates in one with the queen from column 0 of its own first row
// to the far one (tests/support/rules/board_fixture.h writes them).
inline constexpr const char* kWhiteMatesInOne =
    "...k....\n........\n...K....\n........\n........\n........\n........\nQ.......\n";
inline constexpr const char* kBlackMatesInOne =
    "q.......\n........\n........\n........\n........\n...k....\n........\n...K....\n";

class GameFlowTest : public GameScreensTest {
protected:
    void SetUp() override;

    bool NextFrame() {
        const bool open = StepAfter(frameMs);
        if (afterEachFrame) afterEachFrame();
        return open;
    }
    // A click at a window position: held for two frames (one of them may be the game's pause
    // frame, which reads no input), let go for the next.
    void Click(int32_t x, int32_t y);
    void Click(MenuPoint point) { Click(point.x, point.y); }
    void ClickPanel(int32_t x, int32_t y) { Click(kPanelLeft + x, kPanelTop + y); }
    void ClickSquare(int row, int col);
    // Keys held together for a frame, then let go for the next.
    void TapKeys(std::initializer_list<uint8_t> keys);
    template <class Done>
    bool RunUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) NextFrame();
        return done();
    }

    CMatchScreen* Match() { return dynamic_cast<CMatchScreen*>(Manager().ActiveScreen()); }
    CTournamentScreen* Tournament() { return dynamic_cast<CTournamentScreen*>(Manager().ActiveScreen()); }
    // The running game of a match or tournament screen; null when none runs.
    CChessGame* Game();
    // The same, for a test that needs them there: it fails when they are not.
    CMatchScreen& RunningMatch();
    CTournamentScreen& RunningTournament();
    CChessGame& RunningGame();
    CPlayer& Human() { return RunningGame().player1->skill == 0 ? *RunningGame().player1 : *RunningGame().player2; }
    CPlayer& PlayerOfColour(uint8_t colour) { return colour == 0 ? *RunningGame().player1 : *RunningGame().player2; }
    uint8_t TurnColour() { return RunningGame().turn == 0 ? 0 : 1; }

    // True when `colour` has a move that keeps its king safe.
    static bool HasLegalMove(CBoard& board, uint8_t colour);
    // Plays a legal move of the side to move by two clicks, and waits until the turn passes: the
    // first legal move found from the top left, or with `skip` the one that many legal moves later.
    void PlayLegalMoveByClicks(int skip = 0);
    // Leave is pressed by a click of one frame (the game waits half a second before it ends, and
    // a button still held afterwards would reach the main menu's Exit banner below it); returns
    // once the game is gone and the menus have had a frame.
    void Leave();
    void ExpectBackAtTheBareMenu();

    // Puts the position written as text (tests/support/rules/board_fixture.h) on the running game's
    // board, with `colour` to move; the game's move record and undo start again from it.
    void SetPosition(const char* text, uint8_t colour);
    // A mate in one for `colour` with that side to move, and the mate played by two clicks.
    void SetMateInOneFor(uint8_t colour);
    void MateByClicks(uint8_t colour);
    // Wins the running tournament game by a mate in one and leaves it.
    void WinStage();

    // The Free Play panel opened from its banner, a board chosen (none when `boardBannerLeft` < 0)
    // and a skill button pressed: the game starts on the next frame.
    void OpenFreePlayAndChoose(int boardBannerLeft, int skillButtonLeft);
    // The tournament panel with a skill button pressed; the first game starts on the next frame.
    void StartTournament(int skillButtonLeft);
    // A tournament at Initiate played to its end: three games won by mates, or the first game left
    // unfinished. Returns as the result picture has had its first frame.
    void PlayTournamentTo(bool victory);

    uint32_t frameMs = 16;
    // Called after every frame NextFrame runs (and so every frame of the helpers above), when set.
    std::function<void()> afterEachFrame;
};
