// Temporary folders for tests that write files: made empty, removed afterwards.
#pragma once

#include <gtest/gtest.h>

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
