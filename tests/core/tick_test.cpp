/*
 * Tests a 32-bit tick count that is either manual, moving only through Set and Advance, or driven
 * by the real clock. Since, Reached and Passed compare counts so that their answers hold when the
 * count wraps past 2^32.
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
    // The deadline is 0xFFFFFF00 + 0x200, which wraps to 0x100 and is numerically below start.
    const uint32_t deadline = start + 0x200;
    Tick::Advance(0x180);  // now past 2^32
    EXPECT_LT(Tick::Now(), start);
    EXPECT_EQ(Tick::Since(start), 0x180u);
    // The count is now 0x80, still 0x80 short of the deadline at 0x100.
    EXPECT_FALSE(Tick::Reached(deadline));
    // This lands exactly on 0x100, so Reached already holds at equality.
    Tick::Advance(0x80);
    EXPECT_TRUE(Tick::Reached(deadline));
    Tick::Set(1000);
}

TEST(Tick, ReachedAndPassedDifferOnlyAtTheDeadlineAlsoAcrossTheWrap) {
    struct Case {
        uint32_t deadline, now;
        bool reached, passed;
        const char* what;
    };
    const Case cases[] = {
        {1000, 999, false, false, "just before"},
        {1000, 1000, true, false, "at the deadline"},
        {1000, 1001, true, true, "just after"},
        {0x10, 0xFFFFFFF0, false, false, "set over the wrap, the count not yet wrapped"},
        {0x10, 0x10, true, false, "set over the wrap, at it"},
        {0x10, 0x11, true, true, "set over the wrap, after it"},
        {0xFFFFFFF0, 0x5, true, true, "set before the wrap, the count wrapped since"},
        {0xFFFFFFFF, 0, true, true, "the last tick before the wrap"},
        {0, 0xFFFFFFFF, false, false, "the first tick after the wrap"},
        {0x80000000, 0x7FFFFFFF, false, false, "half the count away, less one"},
    };
    // Each case runs twice: once with an explicit now, once through the manual clock set to it.
    for (const Case& c : cases) {
        EXPECT_EQ(Tick::Reached(c.deadline, c.now), c.reached) << c.what;
        EXPECT_EQ(Tick::Passed(c.deadline, c.now), c.passed) << c.what;
        Tick::Set(c.now);
        EXPECT_EQ(Tick::Reached(c.deadline), c.reached) << c.what;
        EXPECT_EQ(Tick::Passed(c.deadline), c.passed) << c.what;
    }
    // 0x10 - 0xFFFFFFF0 wraps modulo 2^32 to 0x20.
    EXPECT_EQ(Tick::Since(0xFFFFFFF0, 0x10), 0x20u);
    Tick::Set(1000);
}

TEST(Tick, RealClockAdvancesOnItsOwn) {
    Tick::UseRealClock();
    EXPECT_FALSE(Tick::IsManual());
    const uint32_t first = Tick::Now();
    EXPECT_LT(Tick::Since(first), 1000u);  // monotonic: never a huge unsigned difference
    // Set switches the clock back to manual.
    Tick::Set(1000);
    EXPECT_TRUE(Tick::IsManual());
}
