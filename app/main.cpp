// Corvane Chess: starts the application with the game's screens as the window's per-frame client.
// The run state lives here, for the whole run, and outlives the window and its screens.
#include "app/game_screens.h"
#include "platform/app.h"
#include "screens/run_state.h"

int main() {
    CRunState run;
    CChessApp app;
    app.SetFrameClientFactory([&run](CEngine& engine) { return CreateGameScreens(engine, run); });
    return app.Run();
}
