// The base of every test that runs part of the game: each test starts from nothing. The clock
// starts at the run's first tick, no data or working folder is set and no damaged file has been
// told about; afterwards all of that is put back. This is the one place tests start and end a
// run: nothing else resets what lasts for a run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

class FreshStartTest : public ::testing::Test {
protected:
    static constexpr uint32_t kRunStartTick = 1000;

    void SetUp() override;
    void TearDown() override;
};
