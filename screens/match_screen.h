// The match screen (identifier 6): turns the current match setup into a running game (a new one,
// or a saved one restored), watches it, and when the player has left it tears it down and returns
// to the menus. The game draws itself as a layer of its own; this screen draws nothing.
#pragma once

#include <memory>

#include "game/chess_game.h"
#include "screens/screen.h"

struct CMatchSetup;
struct CRunState;

class CMatchScreen : public CScreen {
public:
    // Plays the run's pending match setup; its games share the run's game state.
    CMatchScreen(CEngine* engine, CRunState& run);
    ~CMatchScreen() override;  // unloads: a game still running ends with the screen

    bool Update() override;

    CChessGame* Game() const { return game.get(); }

protected:
    void LoadContents() override;
    void UnloadContents() override;

private:
    CRunState& run;
    std::unique_ptr<CChessGame> game;  // leaves the render list when it goes
};

// A new game of `setup`'s two players on the scene of `theme`, loaded with the hosting screen's
// devices: a random draw decides who plays White (an odd number gives White to player two), and
// the game starts with Black on rows 0-1. The players and the scene share the game's run state.
void StartNewGame(CChessGame& game, const CMatchSetup& setup, const CGuiContainer& host, bool tournamentGame,
                  int32_t theme);
