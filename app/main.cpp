// Corvane Chess: starts the application with the game's screens as the window's per-frame client.
#include "app/game_screens.h"
#include "platform/app.h"

int main() {
    CChessApp app;
    app.SetFrameClientFactory([](CEngine& engine) { return CreateGameScreens(engine); });
    return app.Run();
}
