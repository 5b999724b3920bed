#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "saves/save_protocol.h"
#include "saves/saved_game.h"
#include "tests/support/core/temp_folders.h"
#include "tests/support/saves/failing_save_files.h"

namespace {

namespace fs = std::filesystem;

class SaveProtocol : public OwnFolderTest {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

SavedGame GameWithTurn(uint8_t turn) {
    SavedGame game;
    game.players[0] = {"Ann", kPlayerHuman};
    game.players[1] = {"Corvane", kPlayerCorvane};
    game.turn = turn;
    game.pieces = {{0, 3, 1, kKing, true}, {7, 3, 0, kKing, true}};
    return game;
}

// The real calls, each logged as "Step name" in the order made; a temporary is logged as
// "NAME.tmp" whatever its writer's tag.
class CLoggedSaveFiles : public CSaveFiles {
public:
    int Open(const fs::path& file, int& handle) override {
        log.push_back("Open " + Name(file));
        return CSaveFiles::Open(file, handle);
    }
    int Sync(int handle) override {
        log.push_back("Sync");
        return CSaveFiles::Sync(handle);
    }
    int Rename(const fs::path& from, const fs::path& to) override {
        log.push_back("Rename " + Name(from) + " " + Name(to));
        return CSaveFiles::Rename(from, to);
    }
    int SyncFolder(const fs::path& folder) override {
        log.push_back("SyncFolder");
        return CSaveFiles::SyncFolder(folder);
    }
    int Read(const fs::path& file, std::string& bytes) override {
        log.push_back("Read " + Name(file));
        return CSaveFiles::Read(file, bytes);
    }
    int Lock(const fs::path& file, int& handle) override {
        log.push_back("Lock " + Name(file));
        return CSaveFiles::Lock(file, handle);
    }
    void Unlock(int handle) override {
        log.push_back("Unlock");
        CSaveFiles::Unlock(handle);
    }
    std::vector<std::string> log;

private:
    static std::string Name(const fs::path& file) {
        const std::string name = file.filename().string();
        const auto temporary = ParseTemporaryName(name);
        return temporary ? temporary->target + ".tmp" : name;
    }
};

// The name writer `w` gives its save `s` (built in steps: GCC 12 warns falsely on one expression).
std::string WriterSave(int w, int s) {
    std::string name = "W";
    name += std::to_string(w);
    name += ' ';
    name += std::to_string(s);
    return name;
}

}  // namespace

// The game reaches the disk before the lock is taken; under the lock the list is read, its
// successor flushed, and both renamed, game first, before the folder is flushed and the lock given
// back.
TEST_F(SaveProtocol, GameAndListReachTheDiskBeforeTheirRenamesAndTheFolderAfterUnderTheLock) {
    CLoggedSaveFiles files;
    ASSERT_TRUE(SaveGameAs(files, folder, "Save", GameWithTurn(0)).Saved());
    EXPECT_EQ(files.log,
              (std::vector<std::string>{"Open Save.tmp", "Sync", "Lock SavesList.csl.lock", "Read SavesList.csl",
                                        "Read Save", "Open SavesList.csl.tmp", "Sync", "Rename Save.tmp Save",
                                        "Rename SavesList.csl.tmp SavesList.csl", "SyncFolder", "Unlock"}));
    EXPECT_EQ(Contents(folder / "SavesList.csl"), "Save\r\n");
    EXPECT_EQ(ReadSavedGame(folder / "Save").game, GameWithTurn(0));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Save", "SavesList.csl", "SavesList.csl.lock"}));
}

TEST_F(SaveProtocol, EverySaveAddsALineAndAnEndlessLastLineIsEndedFirst) {
    struct Case {
        const char* old;
        const char* written;
    };
    const Case cases[] = {
        {"", "N\r\n"},
        {"A", "A\r\nN\r\n"},    // cut after the name, or edited by hand
        {"A\r", "A\r\nN\r\n"},  // cut between CR and LF
        {"A\n", "A\nN\r\n"},    // a bare LF is a line end already
        {"A\r\nB", "A\r\nB\r\nN\r\n"},
        {"A\r\nN\r\n", "A\r\nN\r\nN\r\n"},  // the same name saved again is listed again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListWithName(c.old, "N"), c.written) << c.old;
        std::ofstream(folder / "SavesList.csl", std::ios::binary | std::ios::trunc) << c.old;
        ASSERT_TRUE(SaveGameAs(RealSaveFiles(), folder, "N", GameWithTurn(1)).Saved()) << c.old;
        EXPECT_EQ(Contents(folder / "SavesList.csl"), c.written) << c.old;
    }
    ASSERT_TRUE(ListSaveName(RealSaveFiles(), folder, "Only listed").Saved());
    EXPECT_EQ(ReadSavesList(folder / "SavesList.csl").names.back(), "Only listed");
    EXPECT_FALSE(fs::exists(folder / "Only listed"));
}

// A list that cannot be read whole is never replaced by a list of one name, and the game beside
// it is not written either; a FIFO in its place is refused without waiting for a writer.
TEST_F(SaveProtocol, UnreadableListRefusesTheSaveAndStaysAsItWas) {
    const std::vector<uint8_t> bytes = EncodeSavedGame(GameWithTurn(0));
    const std::string earlier(bytes.begin(), bytes.end());
    const auto writeEarlier = [&] { std::ofstream(folder / "Old", std::ios::binary) << earlier; };
    struct Case {
        const char* what;
        void (*make)(const fs::path& list);
    };
    const Case cases[] = {
        {"folder", [](const fs::path& list) { fs::create_directories(list); }},
        {"FIFO", [](const fs::path& list) { ASSERT_EQ(mkfifo(list.c_str(), 0600), 0); }},
        {"unreadable",
         [](const fs::path& list) {
             std::ofstream(list, std::ios::binary) << "A\r\n";
             fs::permissions(list, fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        // root reads a file without permissions: nothing to refuse there.
        if (std::string(c.what) == "unreadable" && geteuid() == 0) continue;
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeEarlier();
        c.make(folder / "SavesList.csl");
        const SaveResult result = SaveGameAs(RealSaveFiles(), folder, "Old", GameWithTurn(1));
        EXPECT_EQ(result.outcome, SaveOutcome::kNotSaved) << c.what;
        EXPECT_NE(result.error.text.find("SavesList.csl"), std::string::npos) << c.what << ": " << result.error.text;
        EXPECT_EQ(Contents(folder / "Old"), earlier) << c.what;
        for (const std::string& name : Names()) EXPECT_FALSE(name.ends_with(".saving")) << c.what << ": " << name;
    }
}

// The permission bits of an existing list and game are kept by the files that replace them.
TEST_F(SaveProtocol, ReplacedListAndGameKeepTheirPermissions) {
    ASSERT_TRUE(SaveGameAs(RealSaveFiles(), folder, "Mine", GameWithTurn(0)).Saved());
    fs::permissions(folder / "Mine", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(folder / "SavesList.csl", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SaveGameAs(RealSaveFiles(), folder, "Mine", GameWithTurn(1)).Saved());
    EXPECT_EQ(fs::status(folder / "Mine").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder / "SavesList.csl").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ReadSavedGame(folder / "Mine").game, GameWithTurn(1));
}

// A name the folder keeps for itself, or one that would break the list or a terminal, is refused
// before anything is written.
TEST_F(SaveProtocol, UnusableNameIsRefusedBeforeAnythingIsWritten) {
    for (const char* name : {"", "SavesList.csl", "SavesList.csl.lock", "x.saving", "a\nb", "a\rb", "../up"}) {
        const SaveResult result = SaveGameAs(RealSaveFiles(), folder, name, GameWithTurn(0));
        EXPECT_EQ(result.outcome, SaveOutcome::kNotSaved) << name;
        EXPECT_EQ(result.error.code, EINVAL) << name;
        EXPECT_TRUE(Names().empty()) << name;
    }
}

// Writers in as many threads at once, each with a lock of its own, as separate processes have:
// every save is listed exactly once, the earlier names all stay, and every game reads back.
TEST_F(SaveProtocol, WritersAtOnceNeitherLoseNorDuplicateAName) {
    constexpr int kEarlier = 300;
    std::string list;
    for (int i = 0; i < kEarlier; ++i) list += "Earlier " + std::to_string(i) + "\r\n";
    std::ofstream(folder / "SavesList.csl", std::ios::binary) << list;
    constexpr int kWriters = 8;
    constexpr int kSavesEach = 5;
    std::vector<std::thread> writers;
    std::vector<int> saved(kWriters, 0);
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int s = 0; s < kSavesEach; ++s) {
                const std::string name = WriterSave(w, s);
                saved[w] +=
                    SaveGameAs(RealSaveFiles(), folder, name, GameWithTurn(static_cast<uint8_t>(s % 2))).Saved();
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    const std::vector<std::string> names = ReadSavesList(folder / "SavesList.csl").names;
    ASSERT_EQ(names.size(), static_cast<size_t>(kEarlier + kWriters * kSavesEach));
    for (int i = 0; i < kEarlier; ++i) EXPECT_EQ(names[i], "Earlier " + std::to_string(i));
    const std::set<std::string> listed(names.begin() + kEarlier, names.end());
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(saved[w], kSavesEach);
        for (int s = 0; s < kSavesEach; ++s) {
            const std::string name = WriterSave(w, s);
            EXPECT_TRUE(listed.count(name)) << name;
            EXPECT_EQ(ReadSavedGame(folder / name).game, GameWithTurn(static_cast<uint8_t>(s % 2))) << name;
        }
    }
    for (const std::string& name : Names()) EXPECT_FALSE(name.ends_with(".saving")) << name;
}

// A writer that holds the lock past the longest wait makes the next save give up, untouched.
TEST_F(SaveProtocol, HeldLockMakesTheSaveGiveUpWithoutChangingAnything) {
    ASSERT_TRUE(SaveGameAs(RealSaveFiles(), folder, "Old", GameWithTurn(0)).Saved());
    int held = -1;
    ASSERT_EQ(RealSaveFiles().Lock(folder / kSavesLockName, held), 0);
    CSaveFiles impatient;
    impatient.longestLockWait = std::chrono::milliseconds(20);
    const SaveResult result = SaveGameAs(impatient, folder, "Old", GameWithTurn(1));
    RealSaveFiles().Unlock(held);
    EXPECT_EQ(result.outcome, SaveOutcome::kNotSaved);
    EXPECT_EQ(result.error.code, EWOULDBLOCK);
    EXPECT_EQ(ReadSavedGame(folder / "Old").game, GameWithTurn(0));
    EXPECT_EQ(Contents(folder / "SavesList.csl"), "Old\r\n");
    for (const std::string& name : Names()) EXPECT_FALSE(name.ends_with(".saving")) << name;
}

TEST(SaveTemporaries, NamesSayTheirFileAndWriter) {
    struct Case {
        const char* name;
        bool temporary;
        const char* target;
        pid_t writer;
    };
    const Case cases[] = {
        {"Game.4711-2.saving", true, "Game", 4711},
        {"Mate in one.12-1.saving", true, "Mate in one", 12},
        {"SavesList.csl.99-15.saving", true, "SavesList.csl", 99},
        {"a.b.c.7-7.saving", true, "a.b.c", 7},
        {"Game.saving", true, "Game", 0},  // an earlier version's
        {"Game.x-2.saving", true, "Game.x-2", 0},
        {"Game.0-2.saving", true, "Game.0-2", 0},
        {".saving", false, "", 0},
        {"Game", false, "", 0},
        {"Game.savingx", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseTemporaryName(c.name);
        ASSERT_EQ(parsed.has_value(), c.temporary) << c.name;
        if (!parsed) continue;
        EXPECT_EQ(parsed->target, c.target) << c.name;
        EXPECT_EQ(parsed->writer, c.writer) << c.name;
    }
    const fs::path one = TemporaryFor("/saves/Game");
    const fs::path two = TemporaryFor("/saves/Game");
    EXPECT_NE(one, two);
    EXPECT_EQ(one.parent_path(), fs::path("/saves"));
    EXPECT_EQ(ParseTemporaryName(one.filename().string())->target, "Game");
    EXPECT_EQ(ParseTemporaryName(one.filename().string())->writer, getpid());
}

// One rule for the Save box, corvane-analyze import and the Load Game list.
TEST(SaveNames, OnlyNamesASaveCannotLoseAreUsable) {
    struct Case {
        std::string name;
        bool usable;
    };
    const Case cases[] = {
        {"Keep42", true},
        {"Mate in one", true},
        {"~!@#$%^&*()_+{}|\"<>?", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:", false},
        {"SavesList.csl", false},
        {"SavesList.csl.lock", false},
        {"Game.saving", false},
        {"Game.4711-1.saving", false},
        {"Game.saving2", true},
        {"a\nb", false},
        {"a\rb", false},
        {"a\tb", false},
        {"\x1b[31mred", false},
        {"a\x01", false},
        {"a\x7f", false},
        {"a\xff", false},
        {"K\xc3\xb6nig", false},
        {std::string("a\0b", 3), false},
        {"1234567890123456789012345678901", true},
        {"12345678901234567890123456789012", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsUsableSaveName(c.name), c.usable) << QuotedName(c.name);
}

TEST(SaveNames, QuotedForATerminalWithoutItsControlBytes) {
    struct Case {
        std::string name;
        const char* quoted;
    };
    const Case cases[] = {
        {"Plain name", "\"Plain name\""},       {"a\tb\n", "\"a\\x09b\\x0A\""}, {"\x1b[2J", "\"\\x1B[2J\""},
        {"say \"hi\"", "\"say \\x22hi\\x22\""}, {"\x7f\xff", "\"\\x7F\\xFF\""}, {std::string("\0", 1), "\"\\x00\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuotedName(c.name), c.quoted) << c.quoted;
}

// The rename a kept game's record is put in place with: whatever already holds the name (a file,
// a folder, a link, even a dangling one) stays as it was, and so does the file to be renamed.
TEST_F(SaveProtocol, RenameNoReplaceLeavesWhatHoldsTheNameAlone) {
    const fs::path from = folder / "new.tmp";
    const fs::path to = folder / "record.pgn";
    struct Case {
        const char* name;
        std::function<void()> makeTarget;  // null: nothing holds the name
        int expected;
    };
    const Case cases[] = {
        {"a free name", nullptr, 0},
        {"a file", [&] { std::ofstream(to) << "earlier"; }, EEXIST},
        {"a folder", [&] { fs::create_directory(to); }, EEXIST},
        {"a dangling link", [&] { fs::create_symlink(folder / "nowhere", to); }, EEXIST},
    };
    for (const Case& c : cases) {
        fs::remove_all(to);
        std::ofstream(from) << "new";
        if (c.makeTarget) c.makeTarget();
        const fs::file_type before = fs::symlink_status(to).type();
        EXPECT_EQ(RealSaveFiles().RenameNoReplace(from, to), c.expected) << c.name;
        if (c.expected == 0) {
            EXPECT_EQ(Contents(to), "new") << c.name;
            EXPECT_FALSE(fs::exists(from)) << c.name;
        } else {
            EXPECT_EQ(fs::symlink_status(to).type(), before) << c.name;
            if (before == fs::file_type::regular) {
                EXPECT_EQ(Contents(to), "earlier") << c.name;
            }
            EXPECT_EQ(Contents(from), "new") << c.name;
        }
        fs::remove(from);
    }
}
