// The game's command line: no option plays the game full screen as always; --window and --fps
// change how it is shown; --assist starts with move help; --help and --version answer and end the
// run; anything else is refused with the usage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class CommandAction {
    kPlay,     // start the game
    kHelp,     // print the usage on stdout, exit 0
    kVersion,  // print the version line (the window's title) on stdout, exit 0
    kRefused,  // print `problem` and the usage on stderr, exit 2
};

struct CommandLine {
    // --fps takes 0 (uncapped) or a rate in this range: below 10 the game stops feeling live, and
    // the millisecond clock cannot pace faster than 1000.
    static constexpr uint32_t kLowestFps = 10;
    static constexpr uint32_t kHighestFps = 1000;

    CommandAction action = CommandAction::kPlay;
    std::string problem;  // what was wrong with the arguments, for kRefused
    bool window = false;  // --window: start in a window instead of full screen
    // --assist: move help on from the start, whatever the player's settings keep (the H key in a
    // game still switches it).
    bool assist = false;
    // --fps N: at most N frames per second, 0 for uncapped; none keeps the mode's own pacing.
    std::optional<uint32_t> framesPerSecond;
    // --frame-log FILE: one line per presented frame, for benchmarks. A relative name is joined to
    // the start folder here, since the game changes into the player's data folder before opening it.
    std::string frameLog;
};

// `arguments` leaves out the program's own name. A relative file name is taken from
// `startFolder`, the folder the game was started from.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& startFolder);

// The usage text, naming the program as `program`.
std::string Usage(const std::string& program);
