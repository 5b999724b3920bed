#include "core/frame_limiter.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/tick.h"

namespace {

// Runs `frames` frames that each take `workMs` on the manual clock and returns the tick at which
// each frame ended its wait (when the next one starts).
std::vector<uint32_t> FrameStarts(CFrameLimiter& limiter, int frames, uint32_t workMs) {
    std::vector<uint32_t> starts;
    for (int i = 0; i < frames; ++i) {
        Tick::Advance(workMs);
        limiter.WaitForNextFrame();
        starts.push_back(Tick::Now());
    }
    return starts;
}

}  // namespace

TEST(FrameLimiter, KeepsTheExactAverageRateOnAMillisecondClock) {
    struct Case {
        uint32_t fps, workMs;
        std::vector<uint32_t> gaps;  // between successive frame starts
    };
    const Case cases[] = {
        {60, 3, {16, 17, 17, 16, 17, 17}},  // 1000/60 = 16.67: 50 ms every three frames
        {30, 3, {33, 33, 34, 33, 33, 34}},
        {10, 50, {100, 100, 100}},
        {100, 10, {10, 10, 10}},  // the frame's work fills the whole period: no wait
    };
    for (const Case& c : cases) {
        Tick::Set(1000);
        CFrameLimiter limiter(c.fps);
        limiter.WaitForNextFrame();  // frame 0 sets the schedule
        const std::vector<uint32_t> starts = FrameStarts(limiter, static_cast<int>(c.gaps.size()), c.workMs);
        uint32_t previous = 1000;
        for (size_t i = 0; i < starts.size(); ++i) {
            EXPECT_EQ(starts[i] - previous, c.gaps[i]) << c.fps << " fps, frame " << i + 1;
            previous = starts[i];
        }
    }
}

TEST(FrameLimiter, UncappedNeverWaits) {
    Tick::Set(500);
    CFrameLimiter limiter(CFrameLimiter::kUncapped);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(limiter.WaitForNextFrame(), 0u);
    EXPECT_EQ(Tick::Now(), 500u);
}

TEST(FrameLimiter, AFrameLateByAWholePeriodRestartsTheScheduleInsteadOfRushing) {
    Tick::Set(0);
    CFrameLimiter limiter(50);  // 20 ms frames
    limiter.WaitForNextFrame();
    Tick::Advance(75);  // a long search: three periods
    EXPECT_EQ(limiter.WaitForNextFrame(), 0u);
    // The next frames are paced again from the late one, not run back to back.
    EXPECT_EQ(FrameStarts(limiter, 3, 2), (std::vector<uint32_t>{95, 115, 135}));
}

TEST(FrameLimiter, ASlightlyLateFrameIsMadeUpByTheNextWait) {
    Tick::Set(0);
    CFrameLimiter limiter(50);
    limiter.WaitForNextFrame();
    Tick::Advance(25);  // 5 ms past its due time, less than a period
    EXPECT_EQ(limiter.WaitForNextFrame(), 0u);
    Tick::Advance(2);
    EXPECT_EQ(limiter.WaitForNextFrame(), 13u);  // back on the schedule at 40
    EXPECT_EQ(Tick::Now(), 40u);
}

TEST(FrameLimiter, ScheduleHoldsAcrossTheClockWrap) {
    Tick::Set(0xFFFFFFF0u);
    CFrameLimiter limiter(50);
    limiter.WaitForNextFrame();
    EXPECT_EQ(FrameStarts(limiter, 2, 1), (std::vector<uint32_t>{0x4u, 0x18u}));
}

TEST(FrameLimiter, ANewRateStartsANewSchedule) {
    Tick::Set(0);
    CFrameLimiter limiter(10);
    limiter.WaitForNextFrame();
    limiter.SetRate(50);
    Tick::Advance(1);
    limiter.WaitForNextFrame();  // frame 0 of the new schedule, at 1
    EXPECT_EQ(FrameStarts(limiter, 1, 1), (std::vector<uint32_t>{21}));
}
