// The game's command line: no option plays the game; --help and --version answer and end the run;
// anything else is refused with the usage.
#pragma once

#include <string>
#include <vector>

enum class CommandAction {
    kPlay,     // start the game
    kHelp,     // print the usage on stdout, exit 0
    kVersion,  // print the version line (the window's title) on stdout, exit 0
    kRefused,  // print `problem` and the usage on stderr, exit 2
};

struct CommandLine {
    CommandAction action = CommandAction::kPlay;
    std::string problem;  // what was wrong with the arguments, for kRefused
};

// `arguments` leaves out the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text, naming the program as `program`.
std::string Usage(const std::string& program);
