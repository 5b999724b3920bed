// The game's one millisecond clock. Every timer and animation reads it, so tests can set the time
// by hand instead of sleeping. Values wrap at 2^32: measure and compare them only with Since,
// Reached and Passed, never with < or > on the raw values.
#pragma once

#include <cstdint>

namespace Tick {

// Milliseconds of the current clock: the real monotonic clock unless a test took it over.
uint32_t Now();

// Milliseconds from `since` to `now`, correct across the wrap at 2^32.
constexpr uint32_t Since(uint32_t since, uint32_t now) { return now - since; }

// Whether `now` has reached `deadline` (now >= deadline), or passed it (now > deadline: a timer
// due at tick T fires from T + 1). The distance is read as signed, so both hold across the wrap
// for deadlines less than 2^31 ms away on either side.
constexpr bool Reached(uint32_t deadline, uint32_t now) { return static_cast<int32_t>(now - deadline) >= 0; }
constexpr bool Passed(uint32_t deadline, uint32_t now) { return static_cast<int32_t>(now - deadline) > 0; }

// The same against the clock now; code that has read the clock once passes that reading instead.
inline uint32_t Since(uint32_t since) { return Since(since, Now()); }
inline bool Reached(uint32_t deadline) { return Reached(deadline, Now()); }
inline bool Passed(uint32_t deadline) { return Passed(deadline, Now()); }

// Test control: freeze the clock at `ms`, move the frozen clock on, or go back to the real one.
void Set(uint32_t ms);
void Advance(uint32_t ms);
void UseRealClock();
bool IsManual();

// Waits `ms` milliseconds: really on the real clock, by moving the frozen clock on in tests.
void Sleep(uint32_t ms);

}  // namespace Tick
