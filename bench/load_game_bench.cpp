// How long the Load Game panel takes to open on a long saves list: from the panel's Load to its
// first drawn frame, for 10,000, 100,000 and 300,000 listed games, and the decoding of the list
// alone. A plain program that prints milliseconds of wall clock and of this thread's processor
// time; headless on SDL's software renderer unless DISPLAY is set.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_window.h"
#include "core/tick.h"
#include "saves/saved_game.h"
#include "screens/load_game_screen.h"
#include "screens/run_state.h"

namespace {

// A saves list of `count` names as the game writes it, one "Game N" per CRLF line.
std::string ListText(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "Game " + std::to_string(n) + "\r\n";
    return text;
}

void TimeDecode(int count) {
    const std::string text = ListText(count);
    const auto start = BenchClock::now();
    const double cpu = CpuMs();
    const std::vector<std::string> names = DecodeSavesList(text);
    std::printf("decode  %7d names: %9.1f ms wall %9.1f ms cpu (%zu names)\n", count, Elapsed(start), CpuMs() - cpu,
                names.size());
}

void TimeOpen(CBenchWindow& bench, int count) {
    {
        std::filesystem::create_directories(bench.folder + "Saves");
        std::ofstream(bench.folder + "Saves/SavesList.csl", std::ios::binary) << ListText(count);
    }
    CEngine& engine = bench.Engine();
    CRunState run;
    CLoadGameScreen panel(&engine, run);
    const auto start = BenchClock::now();
    const double cpu = CpuMs();
    panel.Load();
    engine.graphics->BeginFrame();
    panel.Update();
    engine.graphics->EndFrame();
    const double wall = Elapsed(start);
    const double used = CpuMs() - cpu;
    const char* top = panel.savesBox ? panel.savesBox->GetSelectedText() : nullptr;
    std::printf("open    %7d names: %9.1f ms wall %9.1f ms cpu (%u rows, top \"%s\")\n", count, wall, used,
                panel.savesBox ? panel.savesBox->RowCount() : 0u, top ? top : "");
    panel.Unload();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts{10000, 100000, 300000};
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    }
    for (int count : counts) TimeDecode(count);
    CBenchWindow bench("corvane-load-game-bench");
    if (!bench.window || !bench.window->IsReady()) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    Tick::Set(100000);
    for (int count : counts) TimeOpen(bench, count);
    return 0;
}
