/*
 * Checks how ParseCommandLine turns an argument list into an action and a problem message, and
 * that Usage names the program and both options. The cases show --help winning over an earlier
 * --version, and an unknown option refusing the run even after --help. Option names match
 * case-sensitively. A lone "-" or a plain word is refused as an unexpected argument.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, OptionsChooseWhatTheRunDoes) {
    struct Case {
        std::vector<std::string> arguments;
        CommandAction action;
        const char* problem;
    };
    const Case cases[] = {
        {{}, CommandAction::kPlay, ""},
        {{"--help"}, CommandAction::kHelp, ""},
        {{"-h"}, CommandAction::kHelp, ""},
        {{"--version"}, CommandAction::kVersion, ""},
        {{"--version", "--help"}, CommandAction::kHelp, ""},
        {{"--window"}, CommandAction::kRefused, "unknown option: --window"},
        {{"--help", "--bogus"}, CommandAction::kRefused, "unknown option: --bogus"},
        {{"-"}, CommandAction::kRefused, "unexpected argument: -"},
        {{"save.sav"}, CommandAction::kRefused, "unexpected argument: save.sav"},
        {{"--HELP"}, CommandAction::kRefused, "unknown option: --HELP"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        // Only the first argument labels a failure, which is enough to tell these cases apart.
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(line.action, c.action) << label;
        EXPECT_EQ(line.problem, c.problem) << label;
    }
}

TEST(CommandLine, UsageNamesTheProgramAndEveryOption) {
    const std::string usage = Usage("corvane-chess");
    // rfind with a start of 0 can match only at the beginning, so this checks that usage starts
    // with that prefix.
    EXPECT_EQ(usage.rfind("usage: corvane-chess ", 0), 0u) << usage;
    for (const char* option : {"--help", "--version"}) EXPECT_NE(usage.find(option), std::string::npos) << option;
}
