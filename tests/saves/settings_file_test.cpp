/*
 * Tests reading, checking and writing the settings text that holds the move-help choice.
 * ParseSettings turns text into GameSettings plus a problem string, and EncodeSettings produces
 * text that ParseSettings must read back unchanged. ReadSettings and WriteSettings reach the disk
 * through a CSaveFiles. A CFailingSaveFiles can make one step fail for a named file with a chosen
 * errno, so each reading or writing failure can be checked for its message and for what it leaves
 * on disk. KeepMoveHelpChoice writes the choice to SettingsFile() in the working folder.
 */
#include "saves/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/core/temp_folders.h"
#include "tests/support/saves/failing_save_files.h"

namespace {

namespace fs = std::filesystem;

// The earlier file that failed writes must leave untouched, byte for byte.
const std::string kMoveHelpOn = "# Corvane Chess settings\nmove-help = on\n";

class SettingsFiles : public OwnFolderTest {
protected:
    void SetUp() override {
        OwnFolderTest::SetUp();
        file = folder / "Settings.txt";
    }
    fs::path Put(const std::string& text) const {
        // Binary mode keeps "\r\n" and other bytes as given. The temporary stream is closed at the
        // end of the statement, so the file is complete before the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The names are sorted so the comparison with an expected vector does not depend on
        // directory order. Tests use this to show that only Settings.txt is left and no stray file
        // remains.
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path file;
};

// The player's data folder is the working folder, as the game sets it at start-up.
class KeptChoices : public TempFoldersTest {
protected:
    // Streamed into failure messages so that a failing check shows what was actually written.
    std::string SettingsText() const { return ReadWholeFile(root + "home/Settings.txt"); }
};

}  // namespace

TEST(Settings, HandWrittenFilesAreRead) {
    struct Case {
        const char* name;
        std::string text;
        bool moveHelp;
    };
    // Every case here must read with no problem. An empty or comment-only file gives the default,
    // off. Line ends, blank lines, tabs, spaces and a leading byte order mark are all tolerated. A
    // line whose first non-blank character is # is a comment even when it holds "=".
    const Case cases[] = {
        {"empty file", "", false},
        {"only comments", "# Corvane Chess settings\n# move-help = on\n", false},
        {"on", "move-help = on\n", true},
        {"off", "move-help = off\n", false},
        {"no final line end", "# settings\nmove-help = on", true},
        {"CR LF", "# Corvane Chess settings\r\nmove-help = on\r\n", true},
        {"no spaces around =", "move-help=on\n", true},
        {"tabs and spaces", "\t move-help \t=\t on \t\n", true},
        {"blank lines", "\n\n   \n\r\nmove-help = on\n\n", true},
        {"indented comment with =", "  # a = b\nmove-help = on\n", true},
        {"UTF-8 in a comment", "# R\xC3\xA9glages\nmove-help = on\n", true},
        {"byte order mark", "\xEF\xBB\xBFmove-help = on\n", true},
    };
    for (const Case& c : cases) {
        const SettingsRead read = ParseSettings(c.text);
        EXPECT_EQ(read.problem, "") << c.name;
        EXPECT_EQ(read.settings.moveHelp, c.moveHelp) << c.name;
    }
}

// Every damaged file turns move help on before its fault: none of it may be used.
TEST(Settings, DamagedFilesGiveTheDefaultsAndSayWhichLineIsWrong) {
    const std::string on = "move-help = on\n";
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    // The key is matched case-sensitively. A repeat is reported as a repeat even when its value is
    // also bad. Text after the value counts as part of the value. Junk is quoted after trimming
    // and cut to 40 characters plus "...". The size fault carries no line number.
    const Case cases[] = {
        {"unknown setting", on + "colour = blue\n", "line 2: unknown setting \"colour\""},
        {"key in capitals", "MOVE-HELP = on\n", "line 1: unknown setting \"MOVE-HELP\""},
        {"repeated with a bad value", "# c\n" + on + "move-help = yes\n", "line 3: move-help is set twice"},
        {"value not on or off", "move-help = yes\n", "line 1: move-help takes on or off, not \"yes\""},
        {"empty value", "move-help =\n", "line 1: move-help takes on or off, not \"\""},
        {"comment after the value", "move-help = on # please\n",
         "line 1: move-help takes on or off, not \"on # please\""},
        {"repeated with the same value", on + "\n" + on, "line 3: move-help is set twice"},
        {"no =", on + "move-help on\n", "line 2: \"move-help on\" is not \"setting = value\""},
        {"no key", on + " = on\n", "line 2: \"= on\" is not \"setting = value\""},
        {"NUL byte", on + std::string("\0\x01\x02junk\n", 8), "line 2: holds characters that are not text"},
        {"escape", on + "\x1b[31m\n", "line 2: holds characters that are not text"},
        {"CR inside a line", on + "# a\rb\n", "line 2: holds characters that are not text"},
        {"long junk is quoted short", on + std::string(100, 'x') + "\n",
         "line 2: \"" + std::string(40, 'x') + "...\" is not \"setting = value\""},
        {"larger than the limit", on + "#" + std::string(kLargestSettingsFile, ' ') + "\n",
         "is larger than 4096 bytes, too large for settings"},
    };
    for (const Case& c : cases) {
        const SettingsRead read = ParseSettings(c.text);
        EXPECT_EQ(read.problem, c.problem) << c.name;
        // Each case turns move help on before its fault, so an off result shows the whole file was
        // dropped, not just the lines after the fault.
        EXPECT_FALSE(read.settings.moveHelp) << c.name;
    }
    // The limit itself is still read.
    const std::string atTheLimit = on + "#" + std::string(kLargestSettingsFile - on.size() - 2, ' ') + "\n";
    ASSERT_EQ(atTheLimit.size(), kLargestSettingsFile);
    // The problem is printed so that a failure shows why the file was rejected.
    EXPECT_TRUE(ParseSettings(atTheLimit).settings.moveHelp) << ParseSettings(atTheLimit).problem;
}

TEST(Settings, WhatTheGameWritesReadsBackAsTheSameSettings) {
    for (const bool moveHelp : {false, true}) {
        const std::string text = EncodeSettings({moveHelp});
        // rfind with position 0 matches only at the start, so the header must be the first line.
        EXPECT_EQ(text.rfind("# Corvane Chess settings\n", 0), 0u) << text;
        // The leading "\n" requires the setting to sit on its own line after the header.
        EXPECT_NE(text.find(moveHelp ? "\nmove-help = on\n" : "\nmove-help = off\n"), std::string::npos) << text;
        const SettingsRead read = ParseSettings(text);
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.settings, GameSettings{moveHelp});
    }
}

TEST_F(SettingsFiles, AMissingFileIsTheFirstRunsAndIsToldInOneLine) {
    // A missing file is not a fault of the text: it gives defaults and a one-line note prefixed
    // with the path.
    const SettingsRead read = ReadSettings(RealSaveFiles(), folder / "Settings.txt");
    EXPECT_EQ(read.problem, (folder / "Settings.txt").string() + ": not there yet; the default settings are used");
    EXPECT_EQ(read.settings, GameSettings{});
}

TEST_F(SettingsFiles, FilesThatCannotBeReadGiveTheDefaultsAndNameTheFile) {
    fs::create_directory(folder / "a folder");
    // mkfifo returns 0 on success, and 0600 lets only the owner use the pipe. Opening it for
    // reading would block with no writer, so this case would hang if ReadSettings opened the path.
    ASSERT_EQ(mkfifo((folder / "a fifo").c_str(), 0600), 0);  // no writer: a read must not wait for one
    Put(kMoveHelpOn);
    // Both fail only the read of Settings.txt. EACCES is told as "cannot be opened", while EIO is
    // told with its system message in brackets.
    CFailingSaveFiles cannotOpen("Settings.txt", SaveStep::kRead, EACCES);
    CFailingSaveFiles ioError("Settings.txt", SaveStep::kRead, EIO);
    struct Case {
        CSaveFiles& files;
        fs::path file;
        const char* problem;
    };
    const Case cases[] = {
        {RealSaveFiles(), folder / "a folder", "is a folder, not a settings file"},
        {RealSaveFiles(), folder / "a fifo", "is not a regular file"},
        {cannotOpen, file, "cannot be opened"},
        {ioError, file, "cannot be read (Input/output error)"},
    };
    for (const Case& c : cases) {
        const SettingsRead read = ReadSettings(c.files, c.file);
        // Every reading failure follows one shape: path, colon, reason, then the note that
        // defaults are used.
        EXPECT_EQ(read.problem, c.file.string() + ": " + c.problem + "; the default settings are used");
        EXPECT_EQ(read.settings, GameSettings{}) << c.problem;
    }
}

TEST_F(SettingsFiles, ADamagedFileIsToldAsOneLineWithItsNameAndLine) {
    Put("move-help = on\r\nmove-help = maybe\r\n");
    const SettingsRead read = ReadSettings(RealSaveFiles(), file);
    EXPECT_EQ(read.problem, file.string() + ": line 2: move-help is set twice; the default settings are used");
    // The whole report stays on one line even though the file's lines end in CR LF.
    EXPECT_EQ(read.problem.find('\n'), std::string::npos);
    EXPECT_FALSE(read.settings.moveHelp);
}

TEST_F(SettingsFiles, WrittenSettingsReadBackAndReplaceTheEarlierFile) {
    SaveError error;
    // Alternating the value shows that each read sees the latest write, not an earlier file.
    for (const bool moveHelp : {true, false, true}) {
        ASSERT_TRUE(WriteSettings(RealSaveFiles(), file, {moveHelp}, error)) << error.text;
        const SettingsRead read = ReadSettings(RealSaveFiles(), file);
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.settings.moveHelp, moveHelp);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"Settings.txt"}) << "no temporary left";
}

// A write that fails at any step keeps the earlier file as it was, leaves no temporary and says
// which step failed.
TEST_F(SettingsFiles, FailedWriteKeepsTheEarlierFile) {
    Put(kMoveHelpOn);
    struct Case {
        SaveStep step;
        int code;
        const char* told;
    };
    // A failure at close is told in the same words as a failure at write. Each errno must come
    // back unchanged in error.code.
    const Case cases[] = {
        {SaveStep::kOpen, EACCES, "cannot be created"},  {SaveStep::kSetMode, EPERM, "given its permissions"},
        {SaveStep::kWrite, ENOSPC, "cannot be written"}, {SaveStep::kSync, EIO, "cannot be flushed"},
        {SaveStep::kClose, EDQUOT, "cannot be written"}, {SaveStep::kRename, EROFS, "cannot be renamed"},
    };
    for (const Case& c : cases) {
        CFailingSaveFiles files("Settings.txt", c.step, c.code);
        SaveError error;
        EXPECT_FALSE(WriteSettings(files, file, {false}, error)) << c.told;
        EXPECT_TRUE(files.failed) << c.told;
        EXPECT_EQ(error.code, c.code) << c.told;
        // The error text must name the settings file as well as the failed step.
        EXPECT_NE(error.text.find("Settings.txt."), std::string::npos) << error.text;
        EXPECT_NE(error.text.find(c.told), std::string::npos) << error.text;
        EXPECT_EQ(Contents(file), kMoveHelpOn) << c.told;
        // Whatever step failed, nothing but the earlier file is left in the folder.
        EXPECT_EQ(Names(), std::vector<std::string>{"Settings.txt"}) << c.told;
    }
}

TEST_F(KeptChoices, TheMoveHelpChoiceIsKeptInThePlayersDataFolder) {
    // The path is relative to the working folder, which the fixture sets to root + "home/".
    EXPECT_EQ(SettingsFile(), fs::path(root + "home/Settings.txt"));
    SaveError error;
    ASSERT_TRUE(KeepMoveHelpChoice(RealSaveFiles(), true, error)) << error.text;
    EXPECT_TRUE(ReadSettings(RealSaveFiles(), SettingsFile()).settings.moveHelp) << SettingsText();
    ASSERT_TRUE(KeepMoveHelpChoice(RealSaveFiles(), false, error)) << error.text;
    EXPECT_FALSE(ReadSettings(RealSaveFiles(), SettingsFile()).settings.moveHelp) << SettingsText();
}

TEST_F(KeptChoices, ADamagedFileIsReplacedByASoundOne) {
    // The earlier file is damaged, yet keeping a choice still succeeds. The file is rewritten in
    // full, so the unknown "colour" line is gone afterwards.
    std::ofstream(root + "home/Settings.txt", std::ios::binary) << "move-help = on\ncolour = blue\n";
    SaveError error;
    ASSERT_TRUE(KeepMoveHelpChoice(RealSaveFiles(), true, error)) << error.text;
    const SettingsRead read = ReadSettings(RealSaveFiles(), SettingsFile());
    EXPECT_EQ(read.problem, "") << SettingsText();
    EXPECT_TRUE(read.settings.moveHelp);
}

TEST_F(KeptChoices, AChoiceThatCannotBeKeptLeavesTheEarlierOneAndSaysWhy) {
    std::ofstream(root + "home/Settings.txt", std::ios::binary) << kMoveHelpOn;
    // Only the rename fails. The error must carry EROFS and its system message, and the earlier
    // file must keep its "on".
    CFailingSaveFiles files("Settings.txt", SaveStep::kRename, EROFS);
    SaveError error;
    EXPECT_FALSE(KeepMoveHelpChoice(files, false, error));
    EXPECT_EQ(error.code, EROFS);
    EXPECT_NE(error.text.find("Read-only file system"), std::string::npos) << error.text;
    EXPECT_EQ(SettingsText(), kMoveHelpOn);
}
