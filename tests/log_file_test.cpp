/*
 * Checks CLogFile against a temporary folder that becomes the working folder, where a log named by
 * a bare file name is created. Texts and numbers are written back to back with nothing added, and
 * they are readable while the log stays open. Opening the same name again empties the file. A
 * folder that does not exist leaves the log closed, and its writes and Close make no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log_file.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place with a unique name and creates that folder.
        char pattern[] = "/tmp/corvane-log-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root + "/home");
        Paths::SetWorkingFolder(root + "/home");
    }
    void TearDown() override {
        // Cleared before the removal, so no later test writes into the deleted folder.
        Paths::SetWorkingFolder("");
        fs::remove_all(root);
    }
    std::string ReadAll(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    std::string root;
};

TEST_F(LogFileTest, LogTextsAreWrittenExactlyAndAtOnce) {
    CLogFile log("CDirectAudio8 Log.txt");
    ASSERT_TRUE(log.IsOpen());
    log.Write("FAIL TO LOAD TEXTURE");
    log.Write("FAIL TO LOAD TEXTURE");
    log.Write(" Width: ");
    log.Write(uint64_t{800});
    log.Write("\n");
    // Flushed: readable while the log is still open.
    EXPECT_EQ(ReadAll(root + "/home/CDirectAudio8 Log.txt"), "FAIL TO LOAD TEXTUREFAIL TO LOAD TEXTURE Width: 800\n");
    EXPECT_STREQ(log.FileName(), "CDirectAudio8 Log.txt");
}

TEST_F(LogFileTest, EachRunReplacesTheLog) {
    {
        CLogFile first("CDirectInput8 Log.txt");
        first.Write("Could not create mouse!");
    }
    CLogFile second("CDirectInput8 Log.txt");
    EXPECT_EQ(ReadAll(root + "/home/CDirectInput8 Log.txt"), "");
}

TEST_F(LogFileTest, ALogThatCannotBeOpenedIsSilentlyNotWritten) {
    Paths::SetWorkingFolder(root + "/no/such/folder");
    CLogFile log("CDirectGraphics8 Log.txt");
    EXPECT_FALSE(log.IsOpen());
    log.Write("Could not end scene!\n");
    log.Write(uint64_t{5});
    log.Close();
    EXPECT_FALSE(fs::exists(root + "/no/such/folder/CDirectGraphics8 Log.txt"));
}

}  // namespace
