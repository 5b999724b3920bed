/*
 * Exercises CLogFile inside the fixture's temporary home folder. Writes reach the file at once,
 * opening a log of the same name empties the old one, and a log whose folder is missing stays
 * closed and ignores writes and Close. A log that cannot be opened reports one line per folder,
 * and a log that opens prints nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/log_file.h"
#include "core/paths.h"
#include "tests/support/core/temp_folders.h"

namespace fs = std::filesystem;

namespace {

using LogFileTest = TempFoldersTest;

TEST_F(LogFileTest, LogTextsAreWrittenExactlyAndAtOnce) {
    CLogFile log("CDirectAudio8 Log.txt");
    ASSERT_TRUE(log.IsOpen());
    log.Write("FAIL TO LOAD TEXTURE");
    log.Write("FAIL TO LOAD TEXTURE");
    log.Write(" Width: ");
    // Numbers are written as decimal text, with no separator added before or after.
    log.Write(uint64_t{800});
    log.Write("\n");
    // Flushed: readable while the log is still open.
    EXPECT_EQ(ReadWholeFile(root + "home/CDirectAudio8 Log.txt"),
              "FAIL TO LOAD TEXTUREFAIL TO LOAD TEXTURE Width: 800\n");
    EXPECT_STREQ(log.FileName(), "CDirectAudio8 Log.txt");
}

TEST_F(LogFileTest, EachRunReplacesTheLog) {
    {
        CLogFile first("CDirectInput8 Log.txt");
        first.Write("Could not create mouse!");
    }
    CLogFile second("CDirectInput8 Log.txt");
    // Opening alone empties the file; the first run's text is gone before anything new is written.
    EXPECT_EQ(ReadWholeFile(root + "home/CDirectInput8 Log.txt"), "");
}

TEST_F(LogFileTest, ALogThatCannotBeOpenedIsNotWrittenAndOneLineNamesTheFolder) {
    // Pointing the working folder at a path that does not exist makes every log opened afterwards
    // fail.
    Paths::SetWorkingFolder(root + "no/such/folder");
    testing::internal::CaptureStderr();
    CLogFile log("CDirectGraphics8 Log.txt");
    // A second failure in the same folder adds no line, as the line count below confirms.
    CLogFile input("CDirectInput8 Log.txt");  // the same folder: no second line
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(log.IsOpen());
    log.Write("Could not end scene!\n");
    log.Write(uint64_t{5});
    log.Close();
    EXPECT_FALSE(fs::exists(root + "no/such/folder/CDirectGraphics8 Log.txt"));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find("Corvane Chess: cannot write the logs in " + root + "no/such/folder/"), std::string::npos)
        << messages;
}

TEST_F(LogFileTest, LogsThatOpenSayNothing) {
    testing::internal::CaptureStderr();
    CLogFile log("CDirectGraphics8 Log.txt");
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
