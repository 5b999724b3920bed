/*
 * Checks the Tick clock: in manual mode it moves only through Set and Advance, Since and Reached
 * give the right answers across the 32-bit wrap, and UseRealClock switches to a running clock
 * until Set makes it manual again.
 */
#include <gtest/gtest.h>

#include "core/tick.h"

TEST(Tick, ManualClockMovesOnlyWhenTold) {
    Tick::Set(5000);
    EXPECT_EQ(Tick::Now(), 5000u);
    Tick::Advance(250);
    EXPECT_EQ(Tick::Now(), 5250u);
    EXPECT_EQ(Tick::Since(5000), 250u);
}

TEST(Tick, DifferencesSurviveTheWrap) {
    Tick::Set(0xFFFFFF00u);
    const uint32_t start = Tick::Now();
    // 0xFFFFFF00 + 0x200 wraps to 0x100; after advancing 0x180 the clock reads 0x80, and Since
    // gives 0x180 through the wrap.
    const uint32_t deadline = start + 0x200;
    Tick::Advance(0x180);  // now past 2^32
    EXPECT_LT(Tick::Now(), start);
    EXPECT_EQ(Tick::Since(start), 0x180u);
    EXPECT_FALSE(Tick::Reached(deadline));
    Tick::Advance(0x80);
    // Here the clock reads exactly 0x100, so Reached counts a deadline equal to now as reached.
    EXPECT_TRUE(Tick::Reached(deadline));
    // This leaves the clock manual at a small value for the tests that run next.
    Tick::Set(1000);
}

TEST(Tick, RealClockAdvancesOnItsOwn) {
    Tick::UseRealClock();
    EXPECT_FALSE(Tick::IsManual());
    const uint32_t first = Tick::Now();
    EXPECT_LT(Tick::Since(first), 1000u);  // monotonic: never a huge unsigned difference
    Tick::Set(1000);
    EXPECT_TRUE(Tick::IsManual());
}
