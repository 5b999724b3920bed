// Corvane Chess: starts the application.
#include <cstdio>

int main() {
    std::fprintf(stderr, "Corvane Chess 1.1: the window is not built yet; the game is not playable.\n");
    return 0;
}
