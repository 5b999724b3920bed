// Test entry point: the clock is frozen before any test runs, so nothing depends on real time.
#include <gtest/gtest.h>

#include "core/tick.h"

int main(int argc, char** argv) {
    Tick::Set(1000);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
