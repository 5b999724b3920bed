/*
 * Tests ParseCommandLine, which turns an argument list and the start folder into an action, play
 * options and a problem message, and Usage, which prints the help text. Tables cover which action
 * wins, the values read for play options, the exact messages for bad values, and the options the
 * usage text lists. A relative frame-log name is joined to the start folder with a slash and kept
 * unnormalised.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

// Where the game is taken to have been started.
const std::string kStartFolder = "/home/ann/benchmarks";

}  // namespace

TEST(CommandLine, OptionsChooseWhatTheRunDoes) {
    struct Case {
        std::vector<std::string> arguments;
        CommandAction action;
        const char* problem;
    };
    // Help wins over version in either order, and version wins over play flags. An unknown option
    // refuses the run even after --help. A bare "-" or a plain word is an unexpected argument.
    // Options match case-sensitively, and --window and --assist accept no "=value".
    const Case cases[] = {
        {{}, CommandAction::kPlay, ""},
        {{"--help"}, CommandAction::kHelp, ""},
        {{"-h"}, CommandAction::kHelp, ""},
        {{"--version"}, CommandAction::kVersion, ""},
        {{"--version", "--help"}, CommandAction::kHelp, ""},
        {{"--window", "--version"}, CommandAction::kVersion, ""},
        {{"--help", "--bogus"}, CommandAction::kRefused, "unknown option: --bogus"},
        {{"-"}, CommandAction::kRefused, "unexpected argument: -"},
        {{"save.sav"}, CommandAction::kRefused, "unexpected argument: save.sav"},
        {{"--HELP"}, CommandAction::kRefused, "unknown option: --HELP"},
        {{"--window=yes"}, CommandAction::kRefused, "unknown option: --window=yes"},
        {{"--windowed"}, CommandAction::kRefused, "unknown option: --windowed"},
        {{"--assist", "--version"}, CommandAction::kVersion, ""},
        {{"--assist=on"}, CommandAction::kRefused, "unknown option: --assist=on"},
        {{"--assist", "on"}, CommandAction::kRefused, "unexpected argument: on"},
        {{"--assisted"}, CommandAction::kRefused, "unknown option: --assisted"},
        {{"-assist"}, CommandAction::kRefused, "unknown option: -assist"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments, kStartFolder);
        // The label is the first argument, or "(none)" for an empty list.
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(line.action, c.action) << label;
        EXPECT_EQ(line.problem, c.problem) << label;
    }
}

TEST(CommandLine, PlayOptionsAreReadWithTheirValues) {
    struct Case {
        std::vector<std::string> arguments;
        bool window;
        std::optional<uint32_t> fps;
        const char* frameLog;
        bool assist = false;
    };
    // --fps accepts 0 and the whole range from 10 to 1000, and the last repeat wins. Both --fps
    // and --frame-log take "=value" or the next argument. A relative file name keeps "./" and
    // "../" as written, so "./--window" is a file name.
    const Case cases[] = {
        {{}, false, std::nullopt, ""},
        {{"--window"}, true, std::nullopt, ""},
        {{"--fps", "30"}, false, 30, ""},
        {{"--fps=144", "--window"}, true, 144, ""},
        {{"--fps", "0"}, false, 0, ""},
        {{"--fps", "10"}, false, 10, ""},
        {{"--fps", "1000"}, false, 1000, ""},
        {{"--fps", "30", "--fps", "60"}, false, 60, ""},  // the last one counts, as with most tools
        {{"--frame-log", "/tmp/frames.txt"}, false, std::nullopt, "/tmp/frames.txt"},
        // A relative name is where the player started the game, not in the player's data folder
        // the game changes into (where "Saves/SavesList.csl" is the list of saved games).
        {{"--frame-log=f.txt", "--window", "--fps", "0"}, true, 0, "/home/ann/benchmarks/f.txt"},
        {{"--frame-log", "Saves/SavesList.csl"}, false, std::nullopt, "/home/ann/benchmarks/Saves/SavesList.csl"},
        {{"--frame-log", "../frames.txt"}, false, std::nullopt, "/home/ann/benchmarks/../frames.txt"},
        {{"--frame-log", "./--window"}, false, std::nullopt, "/home/ann/benchmarks/./--window"},
        {{"--frame-log", "-"}, false, std::nullopt, "/home/ann/benchmarks/-"},
        {{"--assist"}, false, std::nullopt, "", true},
        {{"--window", "--assist", "--fps", "60"}, true, 60, "", true},
        {{"--assist", "--assist"}, false, std::nullopt, "", true},  // said twice, as --window may be
        // A file named like the option is a file name here, not move help.
        {{"--frame-log", "./--assist"}, false, std::nullopt, "/home/ann/benchmarks/./--assist", false},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments, kStartFolder);
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(line.action, CommandAction::kPlay) << label << ": " << line.problem;
        EXPECT_EQ(line.window, c.window) << label;
        EXPECT_EQ(line.framesPerSecond, c.fps) << label;
        EXPECT_EQ(line.frameLog, c.frameLog) << label;
        EXPECT_EQ(line.assist, c.assist) << label;
    }
}

TEST(CommandLine, BadValuesAreRefusedWithWhatWasWrong) {
    // The refusal message quotes the offending value verbatim, including an empty value, a leading
    // space and a number too large for any integer.
    const std::string fpsRange = "--fps takes 0 (uncapped) or a whole number from 10 to 1000, not ";
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // A value that starts with "--" is refused as a missing file name for --frame-log, but as an
    // out-of-range number for --fps. With "--fps=", the empty value is quoted.
    const Case cases[] = {
        {{"--fps"}, "--fps needs a number of frames per second"},
        {{"--window", "--fps"}, "--fps needs a number of frames per second"},
        {{"--fps", "9"}, fpsRange + "\"9\""},
        {{"--fps", "1001"}, fpsRange + "\"1001\""},
        {{"--fps", "-30"}, fpsRange + "\"-30\""},
        {{"--fps", "30fps"}, fpsRange + "\"30fps\""},
        {{"--fps", " 30"}, fpsRange + "\" 30\""},
        {{"--fps="}, fpsRange + "\"\""},
        {{"--fps", "99999999999999999999"}, fpsRange + "\"99999999999999999999\""},
        {{"--fps", "--window"}, fpsRange + "\"--window\""},
        {{"--frame-log"}, "--frame-log needs a file name"},
        {{"--frame-log="}, "--frame-log needs a file name"},
        // The next option is not taken for the missing file name.
        {{"--frame-log", "--window"}, "--frame-log needs a file name"},
        {{"--frame-log", "--fps", "30"}, "--frame-log needs a file name"},
        {{"--frame-log=--window"}, "--frame-log needs a file name"},
        {{"--frame-log", "--assist"}, "--frame-log needs a file name"},
        {{"--fps", "--assist"}, fpsRange + "\"--assist\""},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments, kStartFolder);
        // The label is the last argument, usually the one that was refused.
        EXPECT_EQ(line.action, CommandAction::kRefused) << c.arguments.back();
        EXPECT_EQ(line.problem, c.problem) << c.arguments.back();
    }
}

TEST(CommandLine, UsageNamesTheProgramAndEveryOption) {
    const std::string usage = Usage("corvane-chess");
    // rfind at position 0 checks that the usage text starts with the given program name.
    EXPECT_EQ(usage.rfind("usage: corvane-chess ", 0), 0u) << usage;
    for (const char* option :
         {"--help", "--version", "--window", "--assist", "--fps N", "--frame-log FILE", "Alt+Enter"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}
