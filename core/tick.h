// The game's one millisecond clock. Every timer and animation reads it, so tests can set the time
// by hand instead of sleeping. Values wrap at 2^32; compare them only as unsigned differences.
#pragma once

#include <cstdint>

namespace Tick {

// Milliseconds of the current clock: the real monotonic clock unless a test took it over.
uint32_t Now();

// Milliseconds from `since` to now, correct across the wrap at 2^32.
inline uint32_t Since(uint32_t since) { return Now() - since; }

// True once `deadline` has been reached; valid for deadlines less than 2^31 ms away.
inline bool Reached(uint32_t deadline) { return static_cast<int32_t>(Now() - deadline) >= 0; }

// Test control: freeze the clock at `ms`, move the frozen clock on, or go back to the real one.
void Set(uint32_t ms);
void Advance(uint32_t ms);
void UseRealClock();
bool IsManual();

// Waits `ms` milliseconds: really on the real clock, by moving the frozen clock on in tests.
void Sleep(uint32_t ms);

}  // namespace Tick
