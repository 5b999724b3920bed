// The two clocks the command-line benchmarks time with: the wall clock, and this thread's
// processor time, which leaves out what other programs on a busy machine take.
#pragma once

#include <chrono>
#include <ctime>

using BenchClock = std::chrono::steady_clock;

// Milliseconds of wall clock since `since`.
inline double Elapsed(BenchClock::time_point since) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - since).count();
}

// This thread's processor time in milliseconds.
inline double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}
