// Corvane Chess: starts the application.
#include "platform/app.h"

int main() {
    CChessApp app;
    return app.Run();
}
