// Headless fixture for screens: the platform's headless window with the test's own run state
// (what lasts for a run of the game), the clock set by hand.
#pragma once

#include <cstdint>

#include "screens/run_state.h"
#include "tests/support/platform/platform_fixture.h"

class ScreensTest : public HeadlessTest {
protected:
    static constexpr uint32_t kStartTick = 50000;

    void SetUp() override;

    // The clocks every player of this run walks its moves on.
    CAnimationClocks& Clocks() { return run.game.animationClocks; }

    // Outlives the window, which HeadlessTest closes in its TearDown.
    CRunState run;
};
