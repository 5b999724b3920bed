// Headless fixture for widgets, screens and the screen manager: the platform's headless window on
// the test's own run state, the clock set by hand, small sound files written on demand, and the
// mouse and keyboard driven as a player would.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/gui_container.h"
#include "platform/input.h"
#include "platform/render_list_entry.h"
#include "screens/screen_manager.h"
#include "tests/support/platform/platform_fixture.h"

class ScreensTest : public HeadlessTest {
protected:
    static constexpr uint32_t kStartTick = 50000;

    void SetUp() override;

    // Opens the hidden window with the screen manager as its per-frame client, on the test's run
    // state or on `runState`. With `skipTitle` the run's title counts as played already, so the
    // main menu starts in its menu state.
    void OpenGame(bool skipTitle) { OpenGame(skipTitle, run); }
    void OpenGame(bool skipTitle, CRunState& runState);
    // The frame-rate cap the game runs at: none, unless CORVANE_TEST_FPS names one (the test
    // command runs the flow tests once more at 30 frames per second, so every timing is also
    // checked with the clock moving on further between frames).
    static std::optional<uint32_t> TestFrameRate();
    CScreenManager& Manager() { return *static_cast<CScreenManager*>(window->Client()); }
    // One idle pass (window events, the engine's frame, the manager's step); false once closed.
    bool Step() { return window->Step(); }
    // Moves the clock on, then runs one idle pass.
    bool StepAfter(uint32_t ms);

    // Writes a ".wav" of silence lasting `ms` under the data folder, such as "Sounds\Click.wav".
    void WriteSound(const std::string& gameName, uint32_t ms = 10000);
    std::unique_ptr<CSound> LoadSound(const std::string& gameName);
    int PlayingCount(const CSound* sound) { return sound ? Engine().audio->PlayingCount(*sound) : 0; }

    // The mouse at a window position, its left button held or let go.
    void MoveMouse(int32_t x, int32_t y);
    void HoldMouse(int32_t x, int32_t y);
    void ReleaseMouse();
    // A key held or let go through the keyboard's events, as the window would report it.
    void HoldKey(uint8_t code) { Engine().keyboard->SetKeyHeld(code, true); }
    void ReleaseKey(uint8_t code);
};

// A bare widget container at the panel position (150, 20) in the engine's render list.
class WidgetTest : public ScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CSprite> Picture(const std::string& gameName, int width, int height);
    // The left button held at a window position, or let go, for one dispatch.
    void DispatchHeldAt(int32_t x, int32_t y);
    void DispatchReleased();
    // A frame with only the container's widgets drawn on black.
    std::vector<uint32_t> DrawnWidgets();

    CGuiContainer container;
    CRenderListEntry containerEntry;
};

// A pixel's red, green and blue each at least `floor`, or each at most `ceiling`.
bool IsBright(uint32_t argb, int floor = 200);
bool IsYellow(uint32_t argb);
