// The game's outer shell: the one window, the engine inside it, and the loop that pumps window
// events and otherwise runs idle passes (one engine frame, then one step of the screen manager)
// until the window closes. The screen manager plugs in through CFrameClient, so the loop does not
// need to know it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/frame_limiter.h"
#include "core/frame_log.h"
#include "core/version.h"
#include "platform/scene_fit.h"

class CEngine;
class CNativeWindow;  // the SDL window (platform/sdl/window.h)

// What the window creates right after the engine and destroys right before it: the screen
// manager. Update runs once per idle pass, after the engine's frame; its result is ignored.
class CFrameClient {
public:
    virtual ~CFrameClient() = default;
    virtual bool Update() = 0;
};
using FrameClientFactory = std::function<std::unique_ptr<CFrameClient>(CEngine& engine)>;

enum class WindowMode {
    kFullScreen,  // the game: borderless, the desktop's resolution, the scene scaled to it
    kHidden,      // tests and benchmarks: a hidden 800 x 600 window, nothing scaled
    kWindowed,    // a resizable window, the scene letterboxed in it, the system pointer free
};

// How the game is shown and paced.
struct DisplayOptions {
    WindowMode mode = WindowMode::kFullScreen;
    // At most this many frames per second, 0 for uncapped. Without it each mode paces itself:
    // full screen draws as fast as it can; a window keeps in step with the display.
    std::optional<uint32_t> framesPerSecond;
    std::string frameLog;  // a file for one line per presented frame (benchmarks); empty for none
};

// SDL's dummy video and audio drivers and the software renderer, for runs without a display or a
// sound card (tests). Call before creating a window.
void UseHeadlessDrivers();

// The main window. Its constructor does the whole start-up (window, engine, then the frame
// client); Close() does the shutdown in order (frame client, engine, window).
class CFrameWindow {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr const char* kTitle = kGameTitle;

    CFrameWindow(const DisplayOptions& options, const FrameClientFactory& makeClient);
    CFrameWindow(WindowMode shownAs, const FrameClientFactory& makeClient)
        : CFrameWindow(DisplayOptions{shownAs, std::nullopt, {}}, makeClient) {}
    ~CFrameWindow();
    CFrameWindow(const CFrameWindow&) = delete;
    CFrameWindow& operator=(const CFrameWindow&) = delete;

    // False when start-up failed (no window, or no display mode); the game then exits.
    bool IsReady() const;
    CEngine* Engine() const { return engine.get(); }
    CFrameClient* Client() const { return client.get(); }
    CNativeWindow* Window() const { return window.get(); }

    // Pumps the waiting window events into the input devices, runs one idle pass, then waits
    // until the next frame is due (when frames are paced). False once the window has been closed
    // (by the window system, a termination signal, a hang-up, or a frame that asked to close); the
    // shutdown has then already run.
    bool Step();
    // One idle pass without events: the engine's frame, a close request if it returned false,
    // then the frame client's step.
    void Idle();
    // Shutdown; runs once, later calls do nothing.
    void Close();
    bool IsClosed() const { return closed; }

    // Full screen or a window (Alt+Enter): the pointer is captured in full screen only, and each
    // mode paces its frames its own way unless a rate was chosen.
    WindowMode Mode() const { return mode; }
    void ToggleFullScreen();
    // The frames per second the loop is held to now; 0 when uncapped.
    uint32_t PacingRate() const { return limiter.Rate(); }
    // The largest the window may be made: twice the desktop, at most the renderer's largest
    // texture (platform/scene_fit.h).
    WindowSize LargestSize() const { return largest; }

private:
    void PumpEvents();
    void HandleWindowEvent(uint8_t windowEvent);
    // A window made larger than the largest size (by a window manager that ignores it) is put
    // back to it.
    void KeepWithinLargestSize();
    // In a window the game's cursor goes where the system pointer is over the scene.
    void FollowSystemPointer();
    void EnterMode(WindowMode newMode);
    void ApplyPacing();
    uint32_t DisplayRefreshRate() const;
    void LogPresentedFrame(uint64_t passStartMicros);

    DisplayOptions options;
    WindowMode mode;
    CFrameLimiter limiter;
    CFrameLog frameLog;
    WindowSize largest;

    std::unique_ptr<CNativeWindow> window;
    bool videoStarted = false;
    std::unique_ptr<CEngine> engine;
    std::unique_ptr<CFrameClient> client;
    bool closeRequested = false;
    bool closed = false;
};

// The application object: checks there is a display, chooses the data and working folders, opens
// the window (full screen unless told otherwise) and runs the loop. Returns the process's exit code.
class CChessApp {
public:
    // The screen manager's factory; without one the game shows a black screen with the cursor.
    void SetFrameClientFactory(FrameClientFactory factory) { makeClient = std::move(factory); }
    // Full screen and uncapped unless set.
    void SetDisplayOptions(DisplayOptions newOptions) { display = std::move(newOptions); }
    int Run();

private:
    FrameClientFactory makeClient;
    DisplayOptions display;
};
