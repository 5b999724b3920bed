/*
 * Checks how backslash game names become real paths. Names under a Graphics or Sounds folder
 * resolve into the fixture's data folder, and every other name resolves into its home folder. Data
 * files are matched whatever their letter case. The data folder is located from an executable's
 * folder, and parent folders can be made before writing. Every expected path is built from the
 * fixture's root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/paths.h"
#include "platform_fixture.h"

namespace fs = std::filesystem;

namespace {

class PathsTest : public TempFoldersTest {
protected:
    // Creates the missing folders first, because ofstream does not create them, then writes one
    // byte so the file exists for the case-insensitive lookup.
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
    // The folder name is matched without regard to case, so "graphics" still goes to data. It
    // counts only as a whole path element: "GraphicsNotAFolder.bmp" has no separator and lands in
    // home.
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
    EXPECT_EQ(Paths::Resolve("Sounds\\check.wav"), root + "data/Sounds/Check.wav");
    EXPECT_EQ(Paths::Resolve("Graphics\\Gui\\Cursor.bmp"), root + "data/graphics/GUI/Cursor.BMP");
    // Missing files keep the spelling asked for.
    EXPECT_EQ(Paths::Resolve("Sounds\\Nope.wav"), root + "data/Sounds/Nope.wav");
}

TEST_F(PathsTest, DataFolderIsBesideTheExecutableInABuildElseTheInstalledShareFolder) {
    fs::create_directories(root + "build/data");
    fs::create_directories(root + "prefix/bin");
    EXPECT_EQ(Paths::FindDataFolder(root + "build"), root + "build/data");
    // prefix/bin has no data folder beside it, so the share folder under the prefix is returned
    // even though it was never created.
    EXPECT_EQ(Paths::FindDataFolder(root + "prefix/bin"), root + "prefix/share/corvane-chess");
}

TEST_F(PathsTest, ParentFoldersAreCreatedForWriting) {
    const std::string path = Paths::Resolve("Saves\\Game One");
    ASSERT_TRUE(Paths::CreateParentFolders(path));
    EXPECT_TRUE(fs::is_directory(root + "home/Saves"));
}

}  // namespace
