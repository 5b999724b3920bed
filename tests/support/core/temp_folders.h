// Temporary folders for tests that write files: made empty, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A new empty folder under /tmp, with a trailing slash.
std::string MakeTempFolder();
std::string ReadWholeFile(const std::string& path);

// A temporary data folder (root + "data/") and working folder (root + "home/", created), removed
// afterwards.
class TempFoldersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string root;
};

// A folder of its own for each test (named after the test), created empty and removed afterwards;
// no data or working folder is set.
class OwnFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static std::string Contents(const std::filesystem::path& file) { return ReadWholeFile(file.string()); }

    std::filesystem::path folder;
};
