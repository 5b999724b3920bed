/*
 * Tests the CFrameWindow loop: each Step draws the render list, then runs the client, and the
 * window shuts down on a layer's close request, a queued SDL_QUIT or a SIGHUP caught through
 * QuitSignal. RecordingClient and RecordingLayer append to one shared events vector, so each test
 * compares the whole sequence of steps. The client also records, when it is created and destroyed,
 * whether engine.graphics was set, which shows it is made after the engine's devices and destroyed
 * before them. HangUpTest installs the quit-signal handlers for the hang-up cases. The last tests
 * cover routing of SDL input events and the graphics log written when start-up fails.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <string>
#include <vector>

#include "core/quit_signal.h"
#include "gui/gui_container.h"
#include "tests/support/platform/platform_fixture.h"

namespace {

// Stands in for the screen manager: records its steps and what it saw of the engine.
class RecordingClient : public CFrameClient {
public:
    RecordingClient(CEngine& newEngine, std::vector<std::string>& newEvents) : engine(newEngine), events(newEvents) {
        // The window's factory builds the client once the engine exists, so engine.graphics tells
        // whether the devices were already made.
        events.push_back(engine.graphics ? "created after the engine" : "created without devices");
    }
    // "too late" appears only if the engine's graphics were gone when the client was destroyed;
    // every test expects the other string.
    ~RecordingClient() override { events.push_back(engine.graphics ? "destroyed before the engine" : "too late"); }
    bool Update() override {
        events.push_back("client");
        return true;
    }
    CEngine& engine;
    std::vector<std::string>& events;
};

class RecordingLayer : public CGuiContainer {
public:
    explicit RecordingLayer(std::vector<std::string>& newEvents) : events(newEvents) { active = true; }
    bool Update() override {
        events.push_back("frame");
        // With HangUpTest's handler installed, the raise returns and the frame finishes normally.
        if (hangUpDuringFrame) std::raise(SIGHUP);  // as if it came while pictures load
        return !askToClose;
    }
    std::vector<std::string>& events;
    bool askToClose = false;
    bool hangUpDuringFrame = false;
};

class AppTest : public HeadlessTest {
protected:
    void Open() {
        window = std::make_unique<CFrameWindow>(
            WindowMode::kHidden, [this](CEngine& engine) { return std::make_unique<RecordingClient>(engine, events); });
        ASSERT_TRUE(window->IsReady());
        // The layer is listed only after the client exists, so "created after the engine" is
        // always the first event.
        window->Engine()->AddToRenderList(&layer);
    }
    std::vector<std::string> events;
    // Members are built in declaration order, so events already exists when the layer binds its
    // reference to it.
    RecordingLayer layer{events};
};

TEST_F(AppTest, EachPassDrawsTheFrameThenStepsTheScreenManager) {
    Open();
    ASSERT_TRUE(window->Step());
    ASSERT_TRUE(window->Step());
    // Within each Step the layer's Update ("frame") runs before the client's ("client").
    EXPECT_EQ(events, (std::vector<std::string>{"created after the engine", "frame", "client", "frame", "client"}));
}

TEST_F(AppTest, AFrameAskingToCloseShutsDownAfterTheManagersStep) {
    Open();
    layer.askToClose = true;
    // The client still takes its step and returns true, yet the Step returns false and destroys
    // the client in the same call.
    EXPECT_FALSE(window->Step());
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(events,
              (std::vector<std::string>{"created after the engine", "frame", "client", "destroyed before the engine"}));
    EXPECT_FALSE(window->Step());  // nothing runs after the shutdown
    window->Close();               // a second close finds nothing to do
    EXPECT_EQ(events.size(), 4u);
    // The graphics log gains its closing "\n\nEND\n" only after the shutdown.
    EXPECT_NE(ReadWorkingFile("CDirectGraphics8 Log.txt").find("\n\nEND\n"), std::string::npos);
}

TEST_F(AppTest, AQuitRequestClosesWithoutAnotherFrame) {
    Open();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The queued quit is handled before any drawing, so neither "frame" nor "client" is recorded.
    EXPECT_FALSE(window->Step());
    EXPECT_EQ(events, (std::vector<std::string>{"created after the engine", "destroyed before the engine"}));
}

// The handlers stay for the rest of the test run; the flag is cleared around every test.
class HangUpTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QuitSignal::Install();
        // Clearing after installing drops a flag left by an earlier test, which would otherwise
        // close the window at the first Step.
        QuitSignal::Clear();
    }
    void TearDown() override {
        // Cleared again so a hang-up raised here does not reach the next test.
        QuitSignal::Clear();
        AppTest::TearDown();
    }
};

TEST_F(HangUpTest, AHangUpClosesCleanlyAtTheNextStep) {
    Open();
    std::raise(SIGHUP);  // without a handler this ends the test program
    EXPECT_FALSE(window->Step());
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(events, (std::vector<std::string>{"created after the engine", "destroyed before the engine"}));
    EXPECT_NE(ReadWorkingFile("CDirectGraphics8 Log.txt").find("\n\nEND\n"), std::string::npos);
}

TEST_F(HangUpTest, AHangUpDuringAFrameIsKeptForTheNextStep) {
    Open();
    layer.hangUpDuringFrame = true;
    // The flag raised mid-frame is kept: this Step returns true and the next one closes without
    // drawing.
    EXPECT_TRUE(window->Step());  // the frame under way and the manager's step finish
    EXPECT_FALSE(window->Step());
    EXPECT_EQ(events,
              (std::vector<std::string>{"created after the engine", "frame", "client", "destroyed before the engine"}));
}

TEST_F(HangUpTest, AHangUpBeforeTheWindowOpensClosesItAtTheFirstStep) {
    // A flag raised before the window exists is still acted on at the first Step.
    std::raise(SIGHUP);
    Open();
    EXPECT_FALSE(window->Step());
    EXPECT_EQ(events, (std::vector<std::string>{"created after the engine", "destroyed before the engine"}));
}

TEST_F(HangUpTest, ABrokenPipeIsIgnored) {
    struct sigaction action {};
    // A null new action only reads the current SIGPIPE disposition, which Install has left as
    // SIG_IGN.
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
    std::raise(SIGPIPE);  // would end the test program
    Open();
    EXPECT_TRUE(window->Step());
}

TEST_F(AppTest, WindowEventsReachTheInputDevices) {
    Open();
    CEngine& engine = *window->Engine();
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_MOUSEMOTION;
    // Relative motion is added to the fresh mouse position, so after this Step the mouse stands at
    // (30, 40).
    event.motion.xrel = 30;
    event.motion.yrel = 40;
    SDL_PushEvent(&event);
    ASSERT_TRUE(window->Step());
    EXPECT_TRUE(engine.keyboard->IsKeyDown(kKeyEscape));
    EXPECT_EQ(std::make_pair(engine.mouse->x, engine.mouse->y), std::make_pair(30, 40));
}

TEST_F(AppTest, WithoutAnyDisplayModeStartUpStopsAfterThreeLoggedAttempts) {
    // The video subsystem is started by hand because no CFrameWindow is opened in this test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    {
        // No window to draw into: every display-mode attempt fails.
        CEngine engine(nullptr, 800, 600, kFormatR5G6B5);
        EXPECT_FALSE(engine.IsReady());
        EXPECT_EQ(engine.audio, nullptr);
        EXPECT_EQ(engine.mouse, nullptr);
        // The graphics object exists even though start-up failed; both calls return false and add
        // their failures to the log.
        EXPECT_FALSE(engine.graphics->BeginFrame());
        EXPECT_FALSE(engine.graphics->EndFrame());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const std::string attempt =
        "CreateWindowDisplayMode(): Attempting Screen Mode...\n Width: 800 Height: 600 Format: ";
    const std::string failure =
        "CreateWindowDisplayMode(): Could not do hardware vertex handling, try software\n"
        "CreateFullScreenDisplayMode(): Could not do software vertex handling\n"
        "Could not obtain screen mode!\n";
    // Three formats are tried in turn, each ending in the same failure lines. Then come the two
    // failure lines from BeginFrame and EndFrame, and the end marker written when the engine was
    // destroyed.
    EXPECT_EQ(ReadWorkingFile("CDirectGraphics8 Log.txt"),
              attempt + "D3DFMT_A8R8G8B8\n" + failure + attempt + "D3DFMT_R5G6B5\n" + failure + attempt +
                  "D3DFMT_X1R5G5B5\n" + failure + "Could not BeginScene()\nCould not end scene!\n\n\nEND\n");
}

TEST_F(AppTest, WithoutTheVideoSystemTheGraphicsLogSaysSo) {
    { CDirectGraphics8 graphics(nullptr); }
    EXPECT_EQ(ReadWorkingFile("CDirectGraphics8 Log.txt"),
              "CDirectGraphics8 failed to initialize - Direct3D interface == NULL\n\nEND\n");
}

}  // namespace
