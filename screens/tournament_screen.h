// The tournament match screen (identifier 7): three games against one computer opponent, on Mist
// Mountain, the Dungeon and the River Of Life in that order. A won game leads to the next board;
// a lost or abandoned one ends in the defeat picture, the third win in the victory picture; after
// five seconds of either the player is back at the menu.
#pragma once

#include <cstdint>
#include <memory>

#include "game/chess_game.h"
#include "screens/screen.h"

class CSound;
class CSprite;
struct CRunState;

class CTournamentScreen : public CScreen {
public:
    static constexpr int32_t kStageIdle = 0;
    static constexpr int32_t kStageVictory = 7;
    static constexpr int32_t kStageDefeat = 8;
    static constexpr uint32_t kPictureMs = 5000;

    // When the victory and defeat pictures end; 0 when not shown. Kept for the whole run.
    struct RunValues {
        uint32_t victoryDeadline = 0;
        uint32_t defeatDeadline = 0;
    };

    // Plays the run's pending match setup; its games share the run's game state.
    CTournamentScreen(CEngine* engine, CRunState& run);
    ~CTournamentScreen() override;  // unloads: a game still running ends with the screen

    bool Update() override;

    CChessGame* Game() const { return game.get(); }
    // The sounds of the victory and defeat pictures; null while unloaded.
    const CSound* WinSound() const { return winSound.get(); }
    const CSound* LoseSound() const { return loseSound.get(); }

    int32_t stage = kStageIdle;
    std::string humanName;
    bool finished = false;

protected:
    void LoadContents() override;
    void UnloadContents() override;

private:
    void FinishCheck();
    void StartStageGame();
    void EndStageGame();
    void ShowResult(uint32_t& deadline, CSprite* picture, CSound* sound, const char* text);

    CRunState& run;
    std::unique_ptr<CChessGame> game;  // leaves the render list when it goes
    std::unique_ptr<CSprite> winnerPicture;
    std::unique_ptr<CSprite> loserPicture;
    std::unique_ptr<CSound> winSound;
    std::unique_ptr<CSound> loseSound;
};
