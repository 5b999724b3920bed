#include "app/command_line.h"

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    bool help = false;
    bool version = false;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else {
            // One bad argument refuses the whole line: a typo never starts the game unasked.
            const bool option = argument.size() > 1 && argument[0] == '-';
            return {CommandAction::kRefused, (option ? "unknown option: " : "unexpected argument: ") + argument};
        }
    }
    if (help) return {CommandAction::kHelp, {}};
    if (version) return {CommandAction::kVersion, {}};
    return {};
}

std::string Usage(const std::string& program) {
    return "usage: " + program +
           " [--help | --version]\n"
           "Plays Corvane Chess full screen; saved games and logs live in the player's data folder\n"
           "(~/.local/share/corvane-chess/, or under $XDG_DATA_HOME).\n"
           "  --help, -h  show this text and exit\n"
           "  --version   show the version and exit\n";
}
