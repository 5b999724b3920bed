/*
 * Makes temporary folders, either unique through mkdtemp or named after the process and the test,
 * points the game's folders into them where needed, and removes them afterwards without throwing.
 */
#include "tests/support/core/temp_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/paths.h"

namespace fs = std::filesystem;

std::string MakeTempFolder() {
    char pattern[] = "/tmp/corvane-test-XXXXXX";
    // mkdtemp creates the folder under a unique name; on failure the empty result fails SetUp's
    // assertion.
    if (!mkdtemp(pattern)) return {};
    return std::string(pattern) + "/";
}

// A file that cannot be opened reads as an empty string.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void TempFoldersTest::SetUp() {
    root = MakeTempFolder();
    ASSERT_FALSE(root.empty());
    fs::create_directories(root + "home");
    Paths::SetDataFolder(root + "data");
    Paths::SetWorkingFolder(root + "home");
}

void TempFoldersTest::TearDown() {
    Paths::SetDataFolder("");
    Paths::SetWorkingFolder("");
    std::error_code error;
    // The error_code overload keeps teardown from throwing when removal fails.
    fs::remove_all(root, error);
}

void OwnFolderTest::SetUp() {
    folder = fs::temp_directory_path() / ("corvane-" + std::to_string(getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run with the same process id and test name.
    fs::remove_all(folder);
    fs::create_directories(folder);
}

void OwnFolderTest::TearDown() {
    std::error_code error;
    fs::remove_all(folder, error);
}
