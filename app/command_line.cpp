/*
 * Turns the game's command-line words into a CommandLine: window, move help, a frame-rate cap, a
 * frame-log path and whether to show help or the version, or else a refusal with its reason.
 * ParseCommandLine walks the words once; NameOf lets "--fps=30" match its option, and ValueOf
 * takes the value from after the '=' or consumes the next word. The first bad word stops the walk
 * and returns a refused line. Help wins over version in either order, and both take effect only
 * after every word has been checked. Usage gives the matching help text.
 */
#include "app/command_line.h"

#include <charconv>
#include <filesystem>

namespace {

// Every field but action and problem keeps its CommandLine default, so a caller must check action
// before reading them.
CommandLine Refused(std::string problem) {
    CommandLine line;
    line.action = CommandAction::kRefused;
    line.problem = std::move(problem);
    return line;
}

// An option's value: "--fps=30" carries it, "--fps 30" takes the next argument. Empty when there
// is none.
std::optional<std::string> ValueOf(const std::string& option, const std::vector<std::string>& arguments,
                                   size_t& index) {
    const std::string& argument = arguments[index];
    // The size test keeps the bare option from reading past its end; "--fps=30" gives "30" and
    // "--fps=" gives an empty string.
    if (argument.size() > option.size() && argument[option.size()] == '=') return argument.substr(option.size() + 1);
    if (index + 1 >= arguments.size()) return std::nullopt;
    // Advancing index here makes the caller's loop skip the consumed word.
    return arguments[++index];
}

// The option's name without an "=value" part.
std::string NameOf(const std::string& argument) {
    const size_t equals = argument.find('=');
    // Only words starting with "--" are cut at '='; since plain flags are compared whole,
    // "--window=1" is refused as unknown.
    return argument.rfind("--", 0) == 0 && equals != std::string::npos ? argument.substr(0, equals) : argument;
}

std::optional<uint32_t> ParseFps(const std::string& text) {
    uint32_t value = 0;
    // from_chars into uint32_t takes no sign, so "-5" fails; "5" parses but is then refused as
    // below kLowestFps.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // 0 bypasses the range test because it means uncapped.
    if (value != 0 && (value < CommandLine::kLowestFps || value > CommandLine::kHighestFps)) return std::nullopt;
    return value;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& startFolder) {
    bool help = false;
    bool version = false;
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::string name = NameOf(argument);
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--window") {
            line.window = true;
        } else if (argument == "--assist") {
            line.assist = true;
        } else if (name == "--fps") {
            const std::optional<std::string> value = ValueOf(name, arguments, i);
            if (!value) return Refused("--fps needs a number of frames per second");
            line.framesPerSecond = ParseFps(*value);
            if (!line.framesPerSecond) {
                return Refused("--fps takes 0 (uncapped) or a whole number from 10 to 1000, not \"" + *value + "\"");
            }
        } else if (name == "--frame-log") {
            const std::optional<std::string> value = ValueOf(name, arguments, i);
            // "--frame-log --window" forgot the file name; it must not become a file named "--window"
            // ("./--window" names one, if that is really wanted).
            if (!value || value->empty() || value->rfind("--", 0) == 0) return Refused("--frame-log needs a file name");
            // A relative name is joined to startFolder, and an absolute one replaces it, as
            // std::filesystem's / operator does.
            line.frameLog = (std::filesystem::path(startFolder) / *value).string();
        } else {
            // One bad argument refuses the whole line: a typo never starts the game unasked.
            const bool option = argument.size() > 1 && argument[0] == '-';
            return Refused((option ? "unknown option: " : "unexpected argument: ") + argument);
        }
    }
    // Help is checked first, so "--version --help" still shows help.
    if (help) line.action = CommandAction::kHelp;
    else if (version) line.action = CommandAction::kVersion;
    return line;
}

std::string Usage(const std::string& program) {
    return "usage: " + program +
           " [--window] [--assist] [--fps N] [--frame-log FILE] [--help | --version]\n"
           "Plays Corvane Chess full screen; saved games and logs live in the player's data folder\n"
           "(~/.local/share/corvane-chess/, or under $XDG_DATA_HOME). Alt+Enter switches between full\n"
           "screen and a window at any time.\n"
           "  --window          start in a window (the pointer stays free) instead of full screen\n"
           "  --assist          start with move help: show check, the last move and a piece's legal\n"
           "                    squares, and allow taking moves back (H switches it in a game)\n"
           "  --fps N           at most N frames per second (10 to 1000), 0 for uncapped; without it\n"
           "                    the window keeps in step with the display and full screen is uncapped\n"
           "  --frame-log FILE  write one line per presented frame to FILE (for benchmarks)\n"
           "  --help, -h        show this text and exit\n"
           "  --version         show the version and exit\n";
}
