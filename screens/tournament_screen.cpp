#include "screens/tournament_screen.h"

#include "core/tick.h"
#include "gui/widget_factory.h"
#include "screens/match_screen.h"
#include "screens/match_setup.h"
#include "screens/run_state.h"

CTournamentScreen::CTournamentScreen(CEngine* screenEngine, CRunState& runState)
    : CScreen(screenEngine, kPanelPlace), run(runState) {}

CTournamentScreen::~CTournamentScreen() { Unload(); }

void CTournamentScreen::LoadContents() {
    winnerPicture = LoadPicture(graphics, 800, 600, "Graphics\\Game\\Winner.bmp");
    loserPicture = LoadPicture(graphics, 800, 600, "Graphics\\Game\\Loser.bmp");
    winSound = LoadPreparedSound(audio, "Sounds\\Win Sound.wav");
    loseSound = LoadPreparedSound(audio, "Sounds\\Lose Sound.wav");
    finished = false;
    stage = kStageIdle;

    if (!run.matchSetup) {
        SetNextId(kScreenTwoPlayerSetup);  // nothing to play: back to the menus
        return;
    }
    const CMatchSetup& setup = *run.matchSetup;
    humanName.clear();
    if (setup.playerOneKind == kPlayerHuman) humanName = FittedName(setup.playerOneName);
    if (setup.playerTwoKind == kPlayerHuman) humanName = FittedName(setup.playerTwoName);

    if (!setup.savedGame) {
        stage = 1;
        return;
    }
    game = std::make_unique<CChessGame>(engine, run.game);
    game->RestoreGame(*setup.savedGame);
    // A saved tournament game stores its board number, which is its stage. A number edited to
    // anything else continues on the board its scene shows (River Of Life), instead of a stage
    // that never looks at the game again.
    stage = setup.ladderStage >= 1 && setup.ladderStage <= 3 ? setup.ladderStage : 3;
}

void CTournamentScreen::FinishCheck() {
    if (!finished) return;
    stage = kStageIdle;
    SetNextId(kScreenTwoPlayerSetup);  // the menus come back; the main menu closes this panel
}

void CTournamentScreen::StartStageGame() {
    if (!run.matchSetup) return;
    game = std::make_unique<CChessGame>(engine, run.game);
    StartNewGame(*game, *run.matchSetup, *this, 1, stage);
}

void CTournamentScreen::EndStageGame() {
    // Only a mate by the human player wins: comparing names alone would count the computer's
    // win as the player's whenever its drawn name equals the name the player typed.
    const CPlayer* winner = game->Winner();
    const bool won = winner && winner->skill == kPlayerHuman && winner->name == humanName;
    stage = won ? (stage == 3 ? kStageVictory : stage + 1) : kStageDefeat;
    game->EndGame();
    game.reset();
}

void CTournamentScreen::ShowResult(uint32_t& deadline, CSprite* picture, CSound* sound, const char* text) {
    if (deadline == 0) {
        deadline = Tick::Now() + kPictureMs;
        if (audio && sound) audio->PlaySound(*sound);
    }
    if (graphics && picture) {
        picture->SetPosition(0, 0);
        graphics->DrawSprite(*picture);
    }
    if (CFont* textFont = Font()) textFont->DrawTextA(text, -1, CRect{300, 200, 550, 400}, 0, 0xFFFFFF00);
    if (Tick::Passed(deadline)) {
        finished = true;
        deadline = 0;
    }
}

bool CTournamentScreen::Update() {
    if (stage == kStageIdle) return true;
    if (stage >= 1 && stage <= 3) {
        if (!game) {
            StartStageGame();
        } else if (game->leave) {
            EndStageGame();
            return true;
        }
    } else if (stage == kStageVictory) {
        ShowResult(run.tournament.victoryDeadline, winnerPicture.get(), winSound.get(), "You are VICTOURIOUS! ");
    } else if (stage == kStageDefeat) {
        ShowResult(run.tournament.defeatDeadline, loserPicture.get(), loseSound.get(), "You are DEFEATED! ");
    }
    FinishCheck();
    return true;
}

void CTournamentScreen::UnloadContents() {
    game.reset();
    run.matchSetup.reset();
    winnerPicture.reset();
    loserPicture.reset();
    winSound.reset();
    loseSound.reset();
}
