#include "screens/match_screen.h"

#include <cstdlib>

#include "core/tick.h"
#include "scenes/board_scene.h"
#include "screens/match_setup.h"

void StartNewGame(CChessGame& game, const CMatchSetup& setup, const CGuiContainer& host, uint8_t tournamentGame,
                  int32_t theme) {
    std::unique_ptr<CBoardScene> scene = CreateBoardScene(theme);
    scene->Load(host.graphics, host.audio);
    std::srand(Tick::Now());
    const bool playerTwoIsWhite = std::rand() % 2 == 1;
    const char* whiteName = playerTwoIsWhite ? setup.playerTwoName : setup.playerOneName;
    const char* blackName = playerTwoIsWhite ? setup.playerOneName : setup.playerTwoName;
    const int32_t whiteKind = playerTwoIsWhite ? setup.playerTwoKind : setup.playerOneKind;
    const int32_t blackKind = playerTwoIsWhite ? setup.playerOneKind : setup.playerTwoKind;
    game.Start(MakePlayer(0, whiteName, whiteKind), MakePlayer(1, blackName, blackKind), std::move(scene),
               tournamentGame, theme, 1);
}

CMatchScreen::CMatchScreen(CEngine* screenEngine) : CScreen(screenEngine, kPanelPlace) {}

CMatchScreen::~CMatchScreen() { Unload(); }

void CMatchScreen::LoadContents() {
    if (!g_currentMatchSetup) {
        // Nothing to play: back to the menus.
        SetNextId(kScreenTwoPlayerSetup);
        return;
    }
    const CMatchSetup& setup = *g_currentMatchSetup;
    game = std::make_unique<CChessGame>(engine);
    if (setup.loaded) {
        // A save that cannot be restored leaves the game with `leave` set; Update ends the match.
        game->LoadGame(setup.saveName);
        return;
    }
    StartNewGame(*game, setup, *this, 0, setup.board);
}

bool CMatchScreen::Update() {
    if (!game || !game->leave) return true;
    game->EndGame();
    game.reset();
    g_currentMatchSetup.reset();
    SetNextId(kScreenTwoPlayerSetup);   // the menus come back; the main menu closes this panel
    return true;
}

void CMatchScreen::UnloadContents() {
    game.reset();
    g_currentMatchSetup.reset();
}
