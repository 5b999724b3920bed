/*
 * Starts or restores the run's pending match when the match screen loads. When the game reports
 * that the player has left, it ends the game, frees the game and the setup, and asks for the
 * two-player panel. StartNewGame loads the board scene, decides the colours at random and starts
 * the game.
 */
#include "screens/match_screen.h"

#include <cstdlib>

#include "core/tick.h"
#include "scenes/board_scene.h"
#include "screens/match_setup.h"
#include "screens/run_state.h"

void StartNewGame(CChessGame& game, const CMatchSetup& setup, const CGuiContainer& host, bool tournamentGame,
                  int32_t theme) {
    CGameRunState& shared = game.runState;
    std::unique_ptr<CBoardScene> scene = CreateBoardScene(theme, shared.soundTimers);
    scene->Load(host.graphics, host.audio);
    // The generator is reseeded for each game. An odd draw gives player two White, so player one's
    // name and kind go to Black.
    std::srand(Tick::Now());
    const bool playerTwoIsWhite = std::rand() % 2 == 1;
    const std::string& whiteName = playerTwoIsWhite ? setup.playerTwoName : setup.playerOneName;
    const std::string& blackName = playerTwoIsWhite ? setup.playerOneName : setup.playerTwoName;
    const PlayerKind whiteKind = playerTwoIsWhite ? setup.playerTwoKind : setup.playerOneKind;
    const PlayerKind blackKind = playerTwoIsWhite ? setup.playerOneKind : setup.playerTwoKind;
    game.Start(MakePlayer(shared.animationClocks, 0, whiteName.c_str(), whiteKind),
               MakePlayer(shared.animationClocks, 1, blackName.c_str(), blackKind), std::move(scene), tournamentGame,
               theme, 1);
}

CMatchScreen::CMatchScreen(CEngine* screenEngine, CRunState& runState)
    : CScreen(screenEngine, kPanelPlace), run(runState) {}

CMatchScreen::~CMatchScreen() { Unload(); }

void CMatchScreen::LoadContents() {
    // The request is set after Load has cleared nextId, so the manager acts on it in its next
    // pass.
    if (!run.matchSetup) {
        // Nothing to play: back to the menus.
        SetNextId(kScreenTwoPlayerSetup);
        return;
    }
    const CMatchSetup& setup = *run.matchSetup;
    game = std::make_unique<CChessGame>(engine, run.game);
    if (setup.savedGame) {
        game->RestoreGame(*setup.savedGame);
        return;
    }
    // The game is started as a non-tournament game on the setup's board.
    StartNewGame(*game, setup, *this, 0, setup.board);
}

bool CMatchScreen::Update() {
    if (!game || !game->leave) return true;
    game->EndGame();
    game.reset();
    run.matchSetup.reset();
    SetNextId(kScreenTwoPlayerSetup);  // the menus come back; the main menu closes this panel
    return true;
}

void CMatchScreen::UnloadContents() {
    game.reset();
    run.matchSetup.reset();
}
