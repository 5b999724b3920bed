// Times the computer's search on the fixture positions from games of the computer against itself
// (tests/fixtures/search_positions.txt) at depths 2, 4 and 6: median and maximum time per move
// and nodes (SearchMax + SearchMin calls) per second; then the literal search at depth 4 on the
// same positions, and how many times faster the game's search is (median over the positions).
// Run from a Release build:
//   ./build/bench/corvane-search-bench [--no-literal]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ai/search.h"
#include "bench_clock.h"
#include "core/tick.h"
#include "tests/reference/reference_search.h"
#include "tests/support/ai/search_positions.h"

namespace {

using Clock = BenchClock;

// The result is kept so that the literal and fast searches at depth 4 can be compared position by
// position.
struct Timing {
    double ms = 0;       // wall-clock time per search
    double cpuMs = 0;    // processor time of this thread per search
    uint64_t nodes = 0;  // per search
    SearchResult result;
};

// Repeats quick searches until 50 ms have passed, so that short ones are measured over many runs.
Timing TimeFast(const CSearchBoard& board, uint8_t colour, int depth) {
    // The do-while runs at least once. A 2 ms search, for example, repeats about 25 times, and the
    // times are averaged over those runs. The result and node count come from the last run.
    Timing timing;
    int runs = 0;
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    do {
        // Each run gets its own deadline counted from the current tick.
        timing.result = CSearch(board, colour, depth, Tick::Now() + kSearchTimeLimitMs).Run();
        ++runs;
    } while (Elapsed(start) < 50.0);
    timing.ms = Elapsed(start) / runs;
    timing.cpuMs = (CpuMs() - cpuStart) / runs;
    timing.nodes = timing.result.maxCalls + timing.result.minCalls;
    return timing;
}

// A single run, with no repetition, unlike TimeFast.
Timing TimeLiteral(const CSearchBoard& board, uint8_t colour, int depth) {
    Timing timing;
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    timing.result = CReferenceSearch(colour, depth, Tick::Now() + kSearchTimeLimitMs).Run(board);
    timing.ms = Elapsed(start);
    timing.cpuMs = CpuMs() - cpuStart;
    timing.nodes = timing.result.maxCalls + timing.result.minCalls;
    return timing;
}

// The vector is taken by value, so sorting leaves the caller's order alone. An even count averages
// the middle two: {1, 3, 5, 9} gives (3 + 5) / 2 = 4.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary {
    double median = 0, max = 0, cpuMedian = 0, cpuMax = 0, nodesPerSecond = 0, medianNodes = 0;
};

// Nodes per second is total nodes over total processor milliseconds, times 1000, so slower
// positions weigh more than in a median of rates. For example, 2,000,000 nodes in 500 ms gives
// 4,000,000 a second.
Summary Summarise(const std::vector<Timing>& timings) {
    std::vector<double> ms, cpu, nodes;
    double totalCpu = 0, totalNodes = 0;
    for (const Timing& t : timings) {
        ms.push_back(t.ms);
        cpu.push_back(t.cpuMs);
        nodes.push_back(static_cast<double>(t.nodes));
        totalCpu += t.cpuMs;
        totalNodes += static_cast<double>(t.nodes);
    }
    return {Median(ms),
            *std::max_element(ms.begin(), ms.end()),
            Median(cpu),
            *std::max_element(cpu.begin(), cpu.end()),
            totalNodes / totalCpu * 1000.0,
            Median(nodes)};
}

void Report(const char* label, const Summary& s) {
    // Nodes per second is printed in millions.
    std::printf("%-16s %10.3f %10.3f %10.3f %10.3f %9.2f M %12.0f\n", label, s.median, s.max, s.cpuMedian, s.cpuMax,
                s.nodesPerSecond / 1e6, s.medianNodes);
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is checked for the flag.
    const bool literal = !(argc > 1 && std::strcmp(argv[1], "--no-literal") == 0);
    const std::vector<SearchPosition> positions = LoadSearchPositions(SearchPositionsFile());
    // The positions are copied into search boards once, outside every timing.
    std::vector<CSearchBoard> boards(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) boards[i].CopyFrom(*positions[i].board);
    std::printf("%zu positions from %s\n", positions.size(), SearchPositionsFile().c_str());

    std::printf(
        "time per move in ms (wall clock, and processor time of the search's thread); nodes are\n"
        "SearchMax + SearchMin calls, per second of processor time\n");
    std::printf("%-16s %10s %10s %10s %10s %11s %12s\n", "", "median", "max", "cpu median", "cpu max", "nodes/s",
                "median nodes");
    // The depth 4 timings are kept in position order, so entry i pairs with the literal search of
    // the same position.
    std::vector<Timing> fastAtFour;
    Summary atSix;
    for (int depth : {2, 4, 6}) {
        std::vector<Timing> timings;
        for (size_t i = 0; i < positions.size(); ++i)
            timings.push_back(TimeFast(boards[i], positions[i].colour, depth));
        const Summary summary = Summarise(timings);
        Report(("depth " + std::to_string(depth)).c_str(), summary);
        if (depth == 4) fastAtFour = timings;
        if (depth == 6) atSix = summary;
    }
    // The goal checks wall-clock times at depth 6 only. It is reported but never changes the exit
    // status.
    std::printf("goal depth 6: median %.1f ms (< 100), max %.1f ms (< 4000), wall clock: %s\n", atSix.median, atSix.max,
                atSix.median < 100 && atSix.max < 4000 ? "met" : "NOT met");
    // With --no-literal the run ends here with status 0.
    if (!literal) return 0;

    std::vector<Timing> literalAtFour;
    std::vector<double> ratios;
    int differing = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        literalAtFour.push_back(TimeLiteral(boards[i], positions[i].colour, 4));
        // The ratio uses processor time. For example, a 300 ms literal search against a 2 ms fast
        // one gives 150x.
        ratios.push_back(literalAtFour.back().cpuMs / fastAtFour[i].cpuMs);
        // The two results are compared by their described text, and each position that differs is
        // named.
        if (DescribeResult(literalAtFour.back().result) != DescribeResult(fastAtFour[i].result)) {
            ++differing;
            std::printf("DIFFERENT RESULT at %s\n", positions[i].name.c_str());
        }
    }
    Report("literal depth 4", Summarise(literalAtFour));
    std::printf(
        "literal / fast at depth 4 (processor time): median %.0fx, min %.0fx, max %.0fx; %d of %zu results differ\n",
        Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()), differing, positions.size());
    std::printf("goal depth 4: at least 100x faster than literal (median): %s\n",
                Median(ratios) >= 100 ? "met" : "NOT met");
    // Only differing results fail the run. The 100x goal is printed but does not affect the exit
    // status.
    return differing == 0 ? 0 : 1;
}
