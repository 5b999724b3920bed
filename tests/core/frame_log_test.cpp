// The frame log (--frame-log): only a regular file is written, created or emptied; a folder, a
// named pipe or a device is refused as it is, and without waiting for a reader; a write that fails
// is told once.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/frame_log.h"
#include "tests/support/core/temp_folders.h"

namespace fs = std::filesystem;

namespace {

using FrameLogTest = TempFoldersTest;

// The kind of file at `path` (S_IFREG, S_IFIFO, ...), 0 when there is none.
mode_t KindAt(const std::string& path) {
    struct stat found {};
    return ::lstat(path.c_str(), &found) == 0 ? found.st_mode & S_IFMT : 0;
}

TEST_F(FrameLogTest, OnlyARegularFileIsTaken) {
    struct Case {
        const char* what;
        std::function<std::string()> make;  // makes what is at the path, and returns the path
        const char* refusal;                // the reason given, null when the file is taken
    };
    const Case cases[] = {
        {"a new file", [&] { return root + "new.txt"; }, nullptr},
        {"an existing file, emptied",
         [&] {
             std::ofstream(root + "old.txt") << "frame 1 10 5\nframe 2 20 5\n";
             return root + "old.txt";
         },
         nullptr},
        {"a link to a regular file",
         [&] {
             std::ofstream(root + "target.txt") << "old\n";
             fs::create_symlink(root + "target.txt", root + "link.txt");
             return root + "link.txt";
         },
         nullptr},
        {"a folder",
         [&] {
             fs::create_directory(root + "folder");
             return root + "folder";
         },
         "it is a folder, not a regular file"},
        // Opened for writing, a pipe without a reader would block the start until one came.
        {"a named pipe without a reader",
         [&] {
             EXPECT_EQ(::mkfifo((root + "pipe").c_str(), 0600), 0);
             return root + "pipe";
         },
         "it is a named pipe, not a regular file"},
        {"a device", [] { return std::string("/dev/full"); }, "it is a device, not a regular file"},
        {"a file in a missing folder", [&] { return root + "missing/frames.txt"; }, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const std::string path = c.make();
        const mode_t kindBefore = KindAt(path);
        CFrameLog log;
        std::string problem;
        const bool opened = log.Open(path, problem);
        if (c.refusal) {
            EXPECT_FALSE(opened) << c.what;
            EXPECT_FALSE(log.IsOpen()) << c.what;
            EXPECT_EQ(problem, "cannot write the frame log " + path + ": " + c.refusal) << c.what;
            EXPECT_EQ(KindAt(path), kindBefore) << c.what << ": left as it was";
            continue;
        }
        ASSERT_TRUE(opened) << c.what << ": " << problem;
        log.Presented(7, 1000, 250);
        EXPECT_EQ(ReadWholeFile(path), "frame 7 1000 250\n") << c.what;
    }
}

TEST_F(FrameLogTest, ANamedPipeWithAReaderIsRefusedAndGetsNothing) {
    const std::string pipe = root + "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    CFrameLog log;
    std::string problem;
    EXPECT_FALSE(log.Open(pipe, problem));
    EXPECT_EQ(problem, "cannot write the frame log " + pipe + ": it is a named pipe, not a regular file");
    log.Presented(1, 10, 5);
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "the pipe got a byte";
    ::close(reader);
}

TEST_F(FrameLogTest, AFailedWriteIsToldOnceAndTheLogEnds) {
    const std::string path = root + "frames.txt";
    std::ofstream(path) << "";
    // A stream open for reading only: every write to it fails, as on a full disk.
    std::FILE* readOnly = std::fopen(path.c_str(), "r");
    ASSERT_NE(readOnly, nullptr);
    CFrameLog log;
    log.Use(readOnly, path);
    ASSERT_TRUE(log.IsOpen());
    testing::internal::CaptureStderr();
    for (uint64_t frame = 1; frame <= 3; ++frame) log.Presented(frame, 1000 * frame, 10);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("Corvane Chess: cannot write the frame log " + path + ": ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "told once, not once a frame: " << said;
    EXPECT_FALSE(log.IsOpen());
}

}  // namespace
