// Times perft from the starting position at depths 4 and 5: the compact board's count (what
// corvane-analyze uses) and the rules' own, with leaves per second and how many times faster the
// compact one is. Then the compact count at depth 6 beside Debian's `stockfish` counting
// `go perft 6` from the start, when it is installed (apt-get install stockfish; for this
// comparison only): user time of each, and their ratio. Its count differs from ours by the game's
// rules (castling through attacked squares, the wide taking of a double-stepped pawn); the work
// is comparable. A count of ours that is not the known one fails the run. Run from a Release
// build:
//   ./build/bench/corvane-perft-bench [--no-rules]
// --no-rules leaves out the rules' perft, which takes seconds at depth 5.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ai/compact_perft.h"
#include "bench_clock.h"
#include "rules/perft.h"

extern char** environ;

namespace {

using Clock = BenchClock;

struct Timing {
    double ms = 0;     // wall clock per count
    double cpuMs = 0;  // processor time of this thread per count
    uint64_t leaves = 0;
};

// Repeats the count until `minimumMs` have passed (at least once), so that short ones are
// measured over many runs.
Timing Time(PerftCounter count, const CBoard& board, int depth, double minimumMs) {
    Timing timing;
    int runs = 0;
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    do {
        timing.leaves = count(board, 0, depth);
        ++runs;
    } while (Elapsed(start) < minimumMs);
    timing.ms = Elapsed(start) / runs;
    timing.cpuMs = (CpuMs() - cpuStart) / runs;
    return timing;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// User seconds of one `stockfish` process counting `go perft 6` from the start, and the line with
// its count; a negative time when it cannot be run.
double StockfishPerftSix(std::string& count) {
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t pid = 0;
    // Debian installs it in /usr/games, which is not on every PATH.
    char name[] = "stockfish";
    char* args[] = {name, nullptr};
    int spawned = posix_spawnp(&pid, name, &actions, nullptr, args, environ);
    if (spawned != 0) spawned = posix_spawn(&pid, "/usr/games/stockfish", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (spawned == 0) {
        const char commands[] = "go perft 6\nquit\n";
        if (write(input[1], commands, sizeof commands - 1) < 0) spawned = -1;
    }
    close(input[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(output[0]);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const size_t found = text.find("Nodes searched");
    if (found == std::string::npos) return -1;
    count = text.substr(found, text.find('\n', found) - found);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6;
}

void Report(const char* label, int depth, const Timing& t) {
    std::printf("%-8s %5d %10llu %10.1f %10.1f %9.2f M\n", label, depth, static_cast<unsigned long long>(t.leaves),
                t.ms, t.cpuMs, static_cast<double>(t.leaves) / t.cpuMs / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    const bool rules = !(argc > 1 && std::strcmp(argv[1], "--no-rules") == 0);
    CBoard board;
    board.SetUpPieces(1);
    struct Depth {
        int depth;
        uint64_t leaves;
    };
    bool wrong = false;
    std::printf(
        "perft from the starting position, White to move; ms per count (wall clock, and processor\n"
        "time of the counting thread); leaves per second of processor time\n");
    std::printf("%-8s %5s %10s %10s %10s %11s\n", "", "depth", "leaves", "ms", "cpu ms", "leaves/s");
    for (const Depth& d : {Depth{4, 197277}, Depth{5, 4865163}}) {
        const Timing compact = Time(CompactPerft, board, d.depth, 500.0);
        Report("compact", d.depth, compact);
        wrong |= compact.leaves != d.leaves;
        if (!rules) continue;
        const Timing slow = Time(Perft, board, d.depth, 0.0);
        Report("rules", d.depth, slow);
        wrong |= slow.leaves != d.leaves;
        std::printf("%-8s %5d  compact is %.0fx faster (processor time)\n", "", d.depth, slow.cpuMs / compact.cpuMs);
    }

    // Depth 6, five times each, alternating, the medians: the counting thread's processor time of
    // ours (the process around it adds a millisecond) and the whole process's user time of the
    // engine, which loads its network on the way.
    constexpr uint64_t kLeavesAtSix = 119040651;
    std::vector<double> ours, engine;
    std::string engineCount;
    for (int run = 0; run < 5; ++run) {
        const Timing six = Time(CompactPerft, board, 6, 0.0);
        wrong |= six.leaves != kLeavesAtSix;
        ours.push_back(six.cpuMs / 1000.0);
        const double seconds = StockfishPerftSix(engineCount);
        if (seconds >= 0) engine.push_back(seconds);
    }
    std::printf("\nperft 6 from the start, user time, median of 5 runs\n");
    std::printf("  corvane compact perft 6:   %6.3f s  leaves=%llu\n", Median(ours),
                static_cast<unsigned long long>(kLeavesAtSix));
    if (engine.size() == ours.size()) {
        std::printf("  stockfish go perft 6:      %6.3f s  %s\n", Median(engine), engineCount.c_str());
        std::printf("  corvane / stockfish:       %6.2f\n", Median(ours) / Median(engine));
    } else {
        std::printf("  stockfish is not installed (apt-get install stockfish): no comparison\n");
    }
    if (wrong) std::printf("A COUNT IS WRONG: expected 197277, 4865163 and 119040651 at depths 4, 5 and 6\n");
    return wrong ? 1 : 0;
}
