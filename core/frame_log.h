// A line per presented frame, for benchmarks run from outside the game (--frame-log): when it
// was presented, on the system's monotonic clock in microseconds (the clock a script reads as
// CLOCK_MONOTONIC, so it can subtract its own start time), and how long the pass that drew it took.
// It measures the real time on purpose and is no timer of the game's: nothing reads it back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class CFrameLog {
public:
    // False, with the reason in `problem`, when the file cannot be written.
    bool Open(const std::string& path, std::string& problem);
    bool IsOpen() const { return file != nullptr; }

    // Microseconds on the monotonic clock.
    static uint64_t NowMicros();
    // "frame N presented_at_us pass_us"; written at once so a killed run keeps its lines.
    void Presented(uint64_t frame, uint64_t presentedAtMicros, uint64_t passMicros);

private:
    struct Closer {
        void operator()(std::FILE* open) const { std::fclose(open); }
    };
    std::unique_ptr<std::FILE, Closer> file;
};
