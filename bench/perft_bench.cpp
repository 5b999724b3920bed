// Times perft from the starting position at depths 4 and 5: the compact board's count (what
// corvane-analyze uses) and the rules' own, with leaves per second and how many times faster the
// compact one is. A count that is not the known one fails the run. Run from a Release build:
//   ./build/bench/corvane-perft-bench [--no-rules]
// --no-rules leaves out the rules' perft, which takes seconds at depth 5.
#include <cstdio>
#include <cstring>

#include "ai/compact_perft.h"
#include "bench_clock.h"
#include "rules/perft.h"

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
    if (wrong) std::printf("A COUNT IS WRONG: expected 197277 at depth 4 and 4865163 at depth 5\n");
    return wrong ? 1 : 0;
}
