/*
 * The letterbox arithmetic: SceneFromWindow undoes the renderer's uniform scale and centring to
 * map a window pixel into the scene, and the two size functions pick a window's first and largest
 * sizes.
 */
#include "platform/scene_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Floors, then clamps to 0..highest, so a point on a bar or beyond the window lands on the scene's
// nearest edge pixel.
int32_t Clamp(double value, int32_t highest) {
    return static_cast<int32_t>(std::clamp(std::floor(value), 0.0, static_cast<double>(highest)));
}

// One side of the largest window: the smaller of the limits that are known.
int32_t LargestSide(int32_t desktop, int32_t texture, int32_t smallest, int32_t scene) {
    // Kept in 64 bits so twice a large desktop cannot overflow before the clamp; with neither
    // limit above zero, four times the scene is used.
    int64_t largest = 0;
    if (desktop > 0) largest = 2 * static_cast<int64_t>(desktop);
    if (texture > 0) largest = largest > 0 ? std::min<int64_t>(largest, texture) : texture;
    if (largest == 0) largest = 4 * static_cast<int64_t>(scene);
    return static_cast<int32_t>(std::clamp<int64_t>(largest, smallest, INT32_MAX));
}

}  // namespace

ScenePoint SceneFromWindow(int32_t windowWidth, int32_t windowHeight, int32_t windowX, int32_t windowY,
                           int32_t sceneWidth, int32_t sceneHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || sceneWidth <= 0 || sceneHeight <= 0) return {};
    // As the renderer letterboxes: one scale for both axes, the drawn area's size rounded down,
    // and the bars split evenly (the odd pixel on the right or bottom).
    const double scale =
        std::min(static_cast<double>(windowWidth) / sceneWidth, static_cast<double>(windowHeight) / sceneHeight);
    const auto drawnWidth = static_cast<int32_t>(std::floor(sceneWidth * scale));
    const auto drawnHeight = static_cast<int32_t>(std::floor(sceneHeight * scale));
    const int32_t left = (windowWidth - drawnWidth) / 2;
    const int32_t top = (windowHeight - drawnHeight) / 2;
    // For example, a 1000 x 600 window gives scale 1, drawn width 800 and left 100, so window x 50
    // maps to -50: clamped to 0 and not inside.
    const double x = (windowX - left) / scale;
    const double y = (windowY - top) / scale;
    ScenePoint point;
    point.x = Clamp(x, sceneWidth - 1);
    point.y = Clamp(y, sceneHeight - 1);
    point.inside = windowX >= 0 && windowY >= 0 && windowX < windowWidth && windowY < windowHeight && x >= 0 &&
                   y >= 0 && x < sceneWidth && y < sceneHeight;
    return point;
}

WindowSize WindowedSize(int32_t usableWidth, int32_t usableHeight, int32_t sceneWidth, int32_t sceneHeight) {
    // Grows while the next multiple fits both ways; usable 1920 x 1080 stays at factor 1 because
    // 1200 exceeds 1080, and an area smaller than the scene still gets factor 1.
    int32_t factor = 1;
    while (sceneWidth * (factor + 1) <= usableWidth && sceneHeight * (factor + 1) <= usableHeight) ++factor;
    return {sceneWidth * factor, sceneHeight * factor};
}

WindowSize LargestWindowSize(WindowSize desktop, WindowSize largestTexture, WindowSize smallest, int32_t sceneWidth,
                             int32_t sceneHeight) {
    return {LargestSide(desktop.width, largestTexture.width, smallest.width, sceneWidth),
            LargestSide(desktop.height, largestTexture.height, smallest.height, sceneHeight)};
}
