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
    // Creates the file, or empties it when it is there. Only a regular file is taken: a folder, a
    // named pipe or a device is refused untouched, and the open never waits (a pipe without a
    // reader would otherwise hold up the start). False, with the reason in `problem`, when refused
    // or when the file cannot be written.
    bool Open(const std::string& path, std::string& problem);
    // Logs into a stream already open for writing, named `path` in messages; Open ends here.
    void Use(std::FILE* stream, const std::string& path);
    bool IsOpen() const { return file != nullptr; }

    // Microseconds on the monotonic clock.
    static uint64_t NowMicros();
    // "frame N presented_at_us pass_us"; written at once so a killed run keeps its lines. The first
    // write that fails (a full disk) is told on stderr, and the log ends there: a log with frames
    // missing would mislead the benchmark that reads it.
    void Presented(uint64_t frame, uint64_t presentedAtMicros, uint64_t passMicros);

private:
    struct Closer {
        void operator()(std::FILE* open) const { std::fclose(open); }
    };
    std::unique_ptr<std::FILE, Closer> file;
    std::string name;
};
