// How the 800 x 600 scene sits in a window of any size: scaled by the same factor both ways to
// the largest size that fits, centred, with black bars on the two sides left over. The renderer
// draws it so; the pointer's window position is read back into the scene the same way.
#pragma once

#include <cstdint>

struct ScenePoint {
    int32_t x = 0, y = 0;
    bool inside = false;  // the window point was on the scene, not on a bar or beyond the window
};

struct WindowSize {
    int32_t width = 0, height = 0;
};

// The scene point under window pixel (windowX, windowY) of a window of the given size. A point on
// a bar or outside the window gives the nearest point of the scene's edge.
ScenePoint SceneFromWindow(int32_t windowWidth, int32_t windowHeight, int32_t windowX, int32_t windowY,
                           int32_t sceneWidth = 800, int32_t sceneHeight = 600);

// A window's first size: the largest whole multiple of the scene that fits the desktop's usable
// area (so every scene pixel becomes the same number of window pixels), at least the scene's own.
WindowSize WindowedSize(int32_t usableWidth, int32_t usableHeight, int32_t sceneWidth = 800, int32_t sceneHeight = 600);

// The largest a window may be made: twice the desktop, and no more than the renderer's largest
// texture (the drivers draw a larger window into nothing, or crash), whichever is smaller on each
// side; never less than `smallest`. A figure of 0 is unknown and sets no limit; with neither known,
// four times the scene.
WindowSize LargestWindowSize(WindowSize desktop, WindowSize largestTexture, WindowSize smallest,
                             int32_t sceneWidth = 800, int32_t sceneHeight = 600);
