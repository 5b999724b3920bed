// Paces the main loop at a chosen number of frames per second. Frames are due on a fixed schedule
// (frame n at start + n * 1000 / rate ms), so the average rate is exact although the clock counts
// whole milliseconds. A loop that falls a whole frame behind starts a new schedule instead of
// rushing frames out to catch up. The waiting goes through Tick::Sleep, so tests pace on the
// manual clock.
#pragma once

#include <cstdint>

class CFrameLimiter {
public:
    static constexpr uint32_t kUncapped = 0;

    explicit CFrameLimiter(uint32_t framesPerSecond = kUncapped) { SetRate(framesPerSecond); }

    // A new rate starts a new schedule; kUncapped never waits.
    void SetRate(uint32_t framesPerSecond);
    uint32_t Rate() const { return rate; }

    // Called once a frame is done: waits until the next one is due, and returns the milliseconds
    // waited.
    uint32_t WaitForNextFrame();

private:
    uint32_t DueTime(uint64_t frame) const;

    uint32_t rate = kUncapped;
    bool started = false;
    uint32_t scheduleStart = 0;  // tick of frame 0 of the schedule
    uint64_t framesDone = 0;     // frames finished since the schedule started
};
