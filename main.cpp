// Corvane Chess: starts the application with the screen manager as the window's per-frame client.
#include <memory>

#include "platform/app.h"
#include "screens/screen_manager.h"

int main() {
    CChessApp app;
    app.SetFrameClientFactory([](CEngine& engine) { return std::make_unique<CScreenManager>(engine); });
    return app.Run();
}
