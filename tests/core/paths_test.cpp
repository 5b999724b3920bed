/*
 * Checks how Paths maps the game's backslash names to real files and picks the folders the game
 * uses. Names under Graphics or Sounds resolve into the data folder, matching existing files
 * whatever their letter case; everything else resolves into the working folder. The player folder
 * comes from XDG_DATA_HOME or HOME. UsePlayerFolder creates it and moves the process into it, or
 * falls back to the current folder with one message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/paths.h"
#include "tests/support/core/temp_folders.h"

namespace fs = std::filesystem;

namespace {

class PathsTest : public TempFoldersTest {
protected:
    // Makes the parent folders first, since an ofstream cannot create them.
    void Touch(const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "x";
    }
};

TEST_F(PathsTest, PicturesAndSoundsComeFromTheDataFolderEverythingElseFromTheWorkingFolder) {
    struct Case {
        const char* gameName;
        std::string expected;
    };
    // Only a first component of Graphics or Sounds, in any letter case, chooses the data folder;
    // GraphicsNotAFolder.bmp goes to the working folder. Backslashes become slashes.
    const Case cases[] = {
        {"Graphics\\Gui\\Cursor.bmp", root + "data/Graphics/Gui/Cursor.bmp"},
        {"Sounds\\Click.wav", root + "data/Sounds/Click.wav"},
        {"graphics\\Title\\Quillfen", root + "data/graphics/Title/Quillfen"},
        {"Saves\\SavesList.csl", root + "home/Saves/SavesList.csl"},
        {"CDirectGraphics8 Log.txt", root + "home/CDirectGraphics8 Log.txt"},
        {"GraphicsNotAFolder.bmp", root + "home/GraphicsNotAFolder.bmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths::Resolve(c.gameName), c.expected) << c.gameName;
}

TEST_F(PathsTest, DataFilesAreFoundWhateverTheirLetterCase) {
    Touch(root + "data/Sounds/Check.wav");
    Touch(root + "data/graphics/GUI/Cursor.BMP");
    // Existing files are returned with their on-disk spelling, folder names included.
    EXPECT_EQ(Paths::Resolve("Sounds\\check.wav"), root + "data/Sounds/Check.wav");
    EXPECT_EQ(Paths::Resolve("Graphics\\Gui\\Cursor.bmp"), root + "data/graphics/GUI/Cursor.BMP");
    // Missing files keep the spelling asked for.
    EXPECT_EQ(Paths::Resolve("Sounds\\Nope.wav"), root + "data/Sounds/Nope.wav");
}

TEST_F(PathsTest, DataFolderIsBesideTheExecutableInABuildElseTheInstalledShareFolder) {
    fs::create_directories(root + "build/data");
    fs::create_directories(root + "prefix/bin");
    // The build case works because a data folder exists beside the given folder; with none, the
    // path is built under share next to the folder's parent.
    EXPECT_EQ(Paths::FindDataFolder(root + "build"), root + "build/data");
    EXPECT_EQ(Paths::FindDataFolder(root + "prefix/bin"), root + "prefix/share/corvane-chess");
}

TEST_F(PathsTest, ParentFoldersAreCreatedForWriting) {
    const std::string path = Paths::Resolve("Saves\\Game One");
    ASSERT_TRUE(Paths::CreateParentFolders(path));
    EXPECT_TRUE(fs::is_directory(root + "home/Saves"));
}

TEST(PlayerFolder, ComesFromAnAbsoluteXdgDataHomeElseFromHome) {
    struct Case {
        const char* xdgDataHome;  // null: unset
        const char* home;
        const char* expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to HOME/.local/share, and a trailing
    // slash is not doubled; HOME must itself be absolute, or the result is empty.
    const Case cases[] = {
        {nullptr, "/home/jo", "/home/jo/.local/share/corvane-chess/"},
        {"/data/jo", "/home/jo", "/data/jo/corvane-chess/"},
        {"/data/jo/", "/home/jo", "/data/jo/corvane-chess/"},
        {"", "/home/jo", "/home/jo/.local/share/corvane-chess/"},
        // The XDG rules: a relative path in XDG_DATA_HOME is invalid and is ignored.
        {"rel/dir", "/home/jo", "/home/jo/.local/share/corvane-chess/"},
        {"./rel", "/home/jo/", "/home/jo/.local/share/corvane-chess/"},
        {"/data/jo", nullptr, "/data/jo/corvane-chess/"},
        {nullptr, nullptr, ""},
        {"rel/dir", "", ""},
        {nullptr, "home/jo", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths::PlayerFolder(c.xdgDataHome, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// Runs in a temporary folder as the current directory; puts back the folders it changes.
class UsePlayerFolderTest : public TempFoldersTest {
protected:
    void SetUp() override {
        TempFoldersTest::SetUp();
        // UsePlayerFolder changes the process's current directory, so it is saved here and
        // restored in TearDown.
        previous = fs::current_path();
        fs::current_path(root);
        // Messages go to an unnamed temporary file so each test can read back exactly what was
        // written.
        messages = std::tmpfile();
        ASSERT_NE(messages, nullptr);
    }
    void TearDown() override {
        // The stream is closed and the old folder restored before the base class removes the
        // temporary tree, which is the current directory until then.
        std::fclose(messages);
        fs::current_path(previous);
        TempFoldersTest::TearDown();
    }
    std::string Messages() {
        std::fflush(messages);
        std::rewind(messages);
        std::string text;
        for (int c; (c = std::fgetc(messages)) != EOF;) text += static_cast<char>(c);
        return text;
    }
    fs::path previous;
    std::FILE* messages = nullptr;
};

TEST_F(UsePlayerFolderTest, TheFolderIsCreatedAndBecomesTheWorkingFolderQuietly) {
    const std::string folder = root + "share/corvane-chess/";
    EXPECT_EQ(Paths::UsePlayerFolder(folder, messages), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Paths::WorkingFolder(), folder);
    EXPECT_EQ(fs::current_path(), fs::path(root + "share/corvane-chess"));
    EXPECT_EQ(Messages(), "");
}

TEST_F(UsePlayerFolderTest, AFolderThatCannotBeMadeFallsBackToTheCurrentFolderWithOneLine) {
    std::ofstream(root + "file-not-folder") << "x";
    // Under a regular file no folder can be made, not even by root.
    const std::string unusable = Paths::PlayerFolder((root + "file-not-folder").c_str(), "/home/jo");
    // An empty folder name, as PlayerFolder returns when nothing is usable, must fall back the
    // same way.
    for (const std::string& folder : {unusable, std::string()}) {
        // Each pass starts with a fresh message file so the line count covers only this call.
        std::fclose(messages);
        messages = std::tmpfile();
        // The fallback is the current directory, which SetUp made root.
        EXPECT_EQ(Paths::UsePlayerFolder(folder, messages), root) << folder;
        EXPECT_EQ(Paths::WorkingFolder(), root);
        const std::string text = Messages();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(text.back(), '\n');
        EXPECT_NE(text.find("Corvane Chess:"), std::string::npos) << text;
        EXPECT_NE(text.find("using " + root), std::string::npos) << text;
        if (!folder.empty()) {
            EXPECT_NE(text.find(folder), std::string::npos) << text;
        }
    }
    // The fallback must not leave a partly made folder behind.
    EXPECT_FALSE(fs::exists(root + "file-not-folder/corvane-chess"));
}

}  // namespace
