#include "app/game_screens.h"

#include "screens/free_play_setup_screen.h"
#include "screens/load_game_screen.h"
#include "screens/match_screen.h"
#include "screens/options_screen.h"
#include "screens/tournament_screen.h"
#include "screens/tournament_setup_screen.h"
#include "screens/two_player_setup_screen.h"

std::unique_ptr<CScreenManager> CreateGameScreens(CEngine& engine, CRunState& run) {
    auto manager = std::make_unique<CScreenManager>(engine, run);
    // In this order. A request for an identifier none of them carries finds no screen and closes
    // whatever panel is open.
    manager->Register<CFreePlaySetupScreen>(kScreenFreePlaySetup);
    manager->Register<CTwoPlayerSetupScreen>(kScreenTwoPlayerSetup);
    manager->Register<COptionsScreen>(kScreenOptions);
    manager->Register<CLoadGameScreen>(kScreenLoadGame);
    manager->Register<CMatchScreen>(kScreenMatch);
    manager->Register<CTournamentScreen>(kScreenTournamentMatch);
    manager->Register<CTournamentSetupScreen>(kScreenTournamentSetup);
    return manager;
}
