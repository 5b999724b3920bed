#include "core/frame_limiter.h"

#include "core/tick.h"

void CFrameLimiter::SetRate(uint32_t framesPerSecond) {
    rate = framesPerSecond;
    started = false;
}

uint32_t CFrameLimiter::DueTime(uint64_t frame) const {
    return scheduleStart + static_cast<uint32_t>(frame * 1000 / rate);
}

uint32_t CFrameLimiter::WaitForNextFrame() {
    if (rate == kUncapped) return 0;
    const uint32_t now = Tick::Now();
    if (!started) {
        // When the frame just done began is unknown: the next one starts the schedule now.
        started = true;
        scheduleStart = now;
        framesDone = 0;
        return 0;
    }
    ++framesDone;
    const uint32_t due = DueTime(framesDone);
    if (Tick::Reached(due, now)) {
        // Late. A frame or more behind, the schedule restarts from now: a slow frame (a long
        // search, a window drag) is not followed by a burst of unpaced ones.
        if (Tick::Reached(DueTime(framesDone + 1), now)) {
            scheduleStart = now;
            framesDone = 0;
        }
        return 0;
    }
    const uint32_t wait = Tick::Since(now, due);
    Tick::Sleep(wait);
    return wait;
}
