// The base of every test that runs part of the game: each test is a run of its own. The fixture's
// run state is made anew for every test, the clock starts at the run's first tick and no data or
// working folder is set; afterwards the clock and the folders are put back. This is the one place
// tests start and end a run: nothing else resets what lasts for a run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "screens/run_state.h"

class FreshRunTest : public ::testing::Test {
protected:
    static constexpr uint32_t kRunStartTick = 1000;

    void SetUp() override;
    void TearDown() override;

    // The clocks every player of this run walks its moves on.
    CAnimationClocks& Clocks() { return run.game.animationClocks; }

    CRunState run;
};
