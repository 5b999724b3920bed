// The SDL side of the game's window, for platform/ only (and tests and benchmarks that drive SDL
// directly): the rest of the game sees CNativeWindow only as a name.
#pragma once

struct SDL_Window;

// Owns the SDL window; the window closes when this is destroyed.
class CNativeWindow {
public:
    explicit CNativeWindow(SDL_Window* newWindow) : window(newWindow) {}
    ~CNativeWindow();
    CNativeWindow(const CNativeWindow&) = delete;
    CNativeWindow& operator=(const CNativeWindow&) = delete;

    SDL_Window* Get() const { return window; }

private:
    SDL_Window* window;
};
