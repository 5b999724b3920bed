/*
 * Checks that ApplyStartSettings turns move help on when either the command line's assist flag or
 * a kept move-help setting asks for it, and that it reports a missing, damaged or unreadable
 * settings file on the stream it is given. Each case writes or removes the settings file in the
 * fixture's own folder. For the read-failure case it also routes the run's save-file calls through
 * an object that fails reads with EIO. It then compares the resulting assist flag, the reported
 * text, and whether that failing read was reached.
 */
#include "app/start_settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "screens/run_state.h"
#include "tests/support/core/temp_folders.h"
#include "tests/support/saves/failing_save_files.h"

namespace {

using StartSettings = OwnFolderTest;

// Stands in for stderr: what was told on it, read back.
class CToldLines {
public:
    std::FILE* Stream() const { return file.get(); }
    std::string Text() const {
        // Flushing before rewinding makes the writes still buffered from the code under test
        // visible to the reads below; rewind also clears the end-of-file flag, so Text can be
        // called more than once.
        std::fflush(file.get());
        std::rewind(file.get());
        std::string text;
        for (int c = std::fgetc(file.get()); c != EOF; c = std::fgetc(file.get())) text += static_cast<char>(c);
        return text;
    }

private:
    // tmpfile gives an unnamed file that goes away on fclose, and the deleter closes it when the
    // object leaves scope, so each loop pass starts with an empty stream.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{std::tmpfile(), &std::fclose};
};

}  // namespace

TEST_F(StartSettings, MoveHelpIsOnWhenTheCommandLineOrTheSettingsAskForIt) {
    const std::filesystem::path file = folder / "Settings.txt";
    const std::string damaged = file.string() + ": line 2: unknown setting \"colour\"; the default settings are used";
    const std::string missing = file.string() + ": not there yet; the default settings are used";
    const std::string unreadable =
        file.string() + ": cannot be read (Input/output error); the default settings are used";
    struct Case {
        const char* name;
        bool assist;                      // --assist given
        std::optional<std::string> text;  // the settings file, none when missing
        bool failRead;
        bool moveHelp;
        std::string told;
    };
    // The damaged-file rows show that an unknown setting rejects the whole file: move-help = on is
    // then ignored and move help stays off, yet --assist still turns it on and the damage is
    // reported either way.
    const Case cases[] = {
        {"neither", false, std::nullopt, false, false, missing},
        {"--assist, no file yet", true, std::nullopt, false, true, missing},
        {"kept on", false, "move-help = on\n", false, true, ""},
        {"kept off", false, "move-help = off\n", false, false, ""},
        {"--assist over a kept off", true, "move-help = off\n", false, true, ""},
        {"damaged file", false, "move-help = on\ncolour = blue\n", false, false, damaged},
        {"damaged file is told with --assist too", true, "move-help = on\ncolour = blue\n", false, true, damaged},
        {"read through the run's file calls", false, "move-help = on\n", true, false, unreadable},
    };
    for (const Case& c : cases) {
        // Removing first keeps a file written by the previous case from leaking into a case that
        // expects none.
        std::filesystem::remove(file);
        if (c.text) std::ofstream(file, std::ios::binary) << *c.text;
        // Built on every pass but installed only for failRead cases, so the last check also proves
        // the default file calls never reach it.
        CFailingSaveFiles failing("Settings.txt", SaveStep::kRead, EIO);
        CRunState run;
        if (c.failRead) run.game.saveFiles = &failing;
        CommandLine line;
        line.assist = c.assist;
        CToldLines told;
        ASSERT_NE(told.Stream(), nullptr);

        ApplyStartSettings(line, run, file, told.Stream());
        EXPECT_EQ(run.game.assist, c.moveHelp) << c.name;
        // An empty expectation means nothing at all is written; otherwise exactly one prefixed
        // line ending in a newline.
        EXPECT_EQ(told.Text(), c.told.empty() ? "" : "Corvane Chess: " + c.told + "\n") << c.name;
        EXPECT_EQ(failing.failed, c.failRead) << c.name;
    }
}
