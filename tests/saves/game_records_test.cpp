// Finished games kept as PGN files of their own: the file's name from the end time and the
// players, the date tag, and the record written whole beside any earlier one, or not at all.
#include "saves/game_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "saves/pgn.h"
#include "tests/support/core/temp_folders.h"
#include "tests/support/saves/failing_save_files.h"

namespace {

namespace fs = std::filesystem;

// 2026-12-13 15:04:59 UTC.
constexpr std::time_t kEnded = 1797174299;

// Runs with the clock's zone set to `zone`, and puts the run's own zone back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous) setenv("TZ", previous->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

// Moves written "e2-e4", separated by spaces; squares as saves/fen.h maps them (rank 8 is row 0,
// file h is column 0).
std::vector<PgnMove> Moves(const std::string& text) {
    std::vector<PgnMove> moves;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        PgnMove move;
        move.move.fromRow = '8' - word[1];
        move.move.fromCol = 'h' - word[0];
        move.move.toRow = '8' - word[4];
        move.move.toCol = 'h' - word[3];
        moves.push_back(move);
    }
    return moves;
}

PgnGame Game(const std::string& moves, const char* result) {
    PgnGame game;
    game.event = "Corvane Chess free play";
    game.site = "Dungeon";
    game.date = "2026.12.13";
    game.white = "Ann";
    game.black = "Corvane";
    game.result = result;
    game.moves = Moves(moves);
    return game;
}

PgnGame FoolsMate() { return Game("f2-f3 e7-e5 g2-g4 d8-h4", "0-1"); }
PgnGame TwoMoves() { return Game("e2-e4 e7-e5", "*"); }

std::string TextOf(const PgnGame& game) { return WritePgn(game).text; }

class GameRecords : public OwnFolderTest {
protected:
    // Every name in `in`, temporaries included, sorted.
    static std::vector<std::string> Names(const fs::path& in) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(in)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The record's name with " (copy)" before ".pgn" (built in steps: GCC 12 warns falsely on one
    // expression).
    static std::string Copy(const std::string& name, int copy) {
        std::string numbered = name.substr(0, name.size() - 4);
        numbered += " (";
        numbered += std::to_string(copy);
        numbered += ").pgn";
        return numbered;
    }

    ScopedTimeZone utc{"UTC0"};
    const std::string recordName = GameRecordName(kEnded, "Ann", "Corvane");
};

}  // namespace

TEST(GameRecordNames, NameTheEndTimeAndThePlayersWithAwkwardCharactersReplaced) {
    const ScopedTimeZone utc("UTC0");
    struct Case {
        std::string white;
        std::string black;
        const char* name;
    };
    const Case cases[] = {
        {"Ann", "Corvane", "2026-12-13 15-04-59 Ann - Corvane.pgn"},
        {"Player1", "Player 2", "2026-12-13 15-04-59 Player1 - Player 2.pgn"},
        {"a/b", "..\\up", "2026-12-13 15-04-59 a_b - .._up.pgn"},
        {"C:", "x:y", "2026-12-13 15-04-59 C_ - x_y.pgn"},
        {"tab\there", std::string("nul\0end", 7), "2026-12-13 15-04-59 tab_here - nul_end.pgn"},
        {"line\nbreak\r", "esc\x1b del\x7f", "2026-12-13 15-04-59 line_break_ - esc_ del_.pgn"},
        {"*?\"", "<>|", "2026-12-13 15-04-59 ___ - ___.pgn"},
        {"Zoë", "Ünal", "2026-12-13 15-04-59 Zoë - Ünal.pgn"},  // letters beyond ASCII stay
        {".", "..", "2026-12-13 15-04-59 _. - _...pgn"},
        {"...", "a.", "2026-12-13 15-04-59 _... - a..pgn"},
        {".hidden", "..x", "2026-12-13 15-04-59 .hidden - ..x.pgn"},
        {"", "", "2026-12-13 15-04-59 _ - _.pgn"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameRecordName(kEnded, c.white, c.black), c.name) << c.white;
    EXPECT_EQ(PgnDate(kEnded), "2026.12.13");
    EXPECT_EQ(PgnDate(0), "1970.01.01");
}

// The player's own clock names the file and dates the record, even where the day differs from
// UTC's.
TEST(GameRecordNames, UseLocalTime) {
    struct Case {
        const char* zone;
        const char* name;
        const char* date;
    };
    const Case cases[] = {
        {"UTC0", "2026-12-13 15-04-59 A - B.pgn", "2026.12.13"},
        {"AAA-10", "2026-12-14 01-04-59 A - B.pgn", "2026.12.14"},
        {"BBB+16", "2026-12-12 23-04-59 A - B.pgn", "2026.12.12"},
    };
    for (const Case& c : cases) {
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(GameRecordName(kEnded, "A", "B"), c.name) << c.zone;
        EXPECT_EQ(PgnDate(kEnded), c.date) << c.zone;
    }
}

TEST_F(GameRecords, WritesThePgnTextThatReadsBackAsTheGame) {
    const GameRecordKept kept = KeepGameRecord(RealSaveFiles(), folder, FoolsMate(), kEnded);
    ASSERT_TRUE(kept) << kept.error.text;
    EXPECT_EQ(kept.file, folder / "2026-12-13 15-04-59 Ann - Corvane.pgn");
    EXPECT_EQ(kept.error.code, 0);
    EXPECT_EQ(Names(folder), std::vector<std::string>{recordName});
    const std::string text = TextOf(FoolsMate());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Contents(kept.file), text);

    const PgnRead read = ReadPgnFile(kept.file);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.game->moves, FoolsMate().moves);
    EXPECT_EQ(read.game->white, "Ann");
    EXPECT_EQ(read.game->black, "Corvane");
    EXPECT_EQ(read.game->result, "0-1");
    EXPECT_EQ(read.game->date, "2026.12.13");
}

TEST_F(GameRecords, MakesTheFolderWhenMissing) {
    const fs::path games = folder / "home" / "Games";
    const GameRecordKept kept = KeepGameRecord(RealSaveFiles(), games, TwoMoves(), kEnded);
    ASSERT_TRUE(kept) << kept.error.text;
    EXPECT_EQ(kept.file, games / recordName);
    EXPECT_EQ(Names(games), std::vector<std::string>{recordName});
    EXPECT_EQ(Contents(kept.file), TextOf(TwoMoves()));
}

// Games of the same players ending in the same second each keep a file; the earlier stays as it
// was.
TEST_F(GameRecords, ALaterRecordOfTheSameNameIsNumberedAndTheEarlierKept) {
    ASSERT_TRUE(KeepGameRecord(RealSaveFiles(), folder, FoolsMate(), kEnded));
    const GameRecordKept second = KeepGameRecord(RealSaveFiles(), folder, TwoMoves(), kEnded);
    ASSERT_TRUE(second) << second.error.text;
    EXPECT_EQ(second.file, folder / "2026-12-13 15-04-59 Ann - Corvane (2).pgn");
    const GameRecordKept third = KeepGameRecord(RealSaveFiles(), folder, TwoMoves(), kEnded);
    ASSERT_TRUE(third) << third.error.text;
    EXPECT_EQ(third.file, folder / Copy(recordName, 3));

    EXPECT_EQ(Names(folder), (std::vector<std::string>{Copy(recordName, 2), Copy(recordName, 3), recordName}));
    EXPECT_EQ(Contents(folder / recordName), TextOf(FoolsMate()));
    EXPECT_EQ(Contents(second.file), TextOf(TwoMoves()));
    EXPECT_EQ(Contents(third.file), TextOf(TwoMoves()));
    // A second later is a name of its own.
    EXPECT_EQ(KeepGameRecord(RealSaveFiles(), folder, TwoMoves(), kEnded + 1).file,
              folder / "2026-12-13 15-05-00 Ann - Corvane.pgn");
}

// Whatever holds the name already, a folder or a link to nothing, is left alone.
TEST_F(GameRecords, ANameHeldByAnythingElseIsLeftAlone) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& at);
        fs::file_type type;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
        {"link to nothing", [](const fs::path& at) { fs::create_symlink("missing.pgn", at); }, fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        const fs::path games = folder / c.what;
        fs::create_directory(games);
        c.make(games / recordName);
        const GameRecordKept kept = KeepGameRecord(RealSaveFiles(), games, FoolsMate(), kEnded);
        ASSERT_TRUE(kept) << c.what << ": " << kept.error.text;
        EXPECT_EQ(kept.file, games / Copy(recordName, 2)) << c.what;
        EXPECT_EQ(Contents(kept.file), TextOf(FoolsMate())) << c.what;
        EXPECT_EQ(fs::symlink_status(games / recordName).type(), c.type) << c.what;
        EXPECT_FALSE(fs::exists(games / "missing.pgn")) << c.what;  // nothing written through the link
        EXPECT_EQ(Names(games).size(), 2u) << c.what;
    }
}

// Numbers go up to 99; the hundredth record of one name in one second is refused, not written
// over another.
TEST_F(GameRecords, TheHundredthRecordOfANameInOneSecondIsRefused) {
    std::ofstream(folder / recordName) << "first";
    for (int copy = 2; copy <= 98; ++copy) std::ofstream(folder / Copy(recordName, copy)) << copy;
    const GameRecordKept last = KeepGameRecord(RealSaveFiles(), folder, FoolsMate(), kEnded);
    ASSERT_TRUE(last) << last.error.text;
    EXPECT_EQ(last.file, folder / Copy(recordName, 99));

    const GameRecordKept refused = KeepGameRecord(RealSaveFiles(), folder, TwoMoves(), kEnded);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.file.empty());
    EXPECT_EQ(refused.error.code, EEXIST);
    EXPECT_NE(refused.error.text.find(recordName), std::string::npos) << refused.error.text;
    EXPECT_EQ(Names(folder).size(), 99u);
    EXPECT_EQ(Contents(folder / recordName), "first");
    EXPECT_EQ(Contents(folder / Copy(recordName, 50)), "50");
    EXPECT_EQ(Contents(last.file), TextOf(FoolsMate()));
}

// A record WritePgn refuses is not written, and its folder is not even made.
TEST_F(GameRecords, AGameThePgnWriterRefusesLeavesNoFile) {
    struct Case {
        const char* what;
        PgnGame game;
    };
    PgnGame badTag = TwoMoves();
    badTag.otherTags = {{"White", "Bob"}};
    const Case cases[] = {
        {"a draw", Game("e2-e4", "1/2-1/2")},
        {"no result PGN knows", Game("e2-e4", "2-0")},
        {"an illegal move", Game("e2-e5", "*")},
        {"a tag given twice", badTag},
    };
    const fs::path games = folder / "Games";
    for (const Case& c : cases) {
        const GameRecordKept kept = KeepGameRecord(RealSaveFiles(), games, c.game, kEnded);
        EXPECT_FALSE(kept) << c.what;
        EXPECT_TRUE(kept.file.empty()) << c.what;
        EXPECT_EQ(kept.error.code, EINVAL) << c.what;
        const std::string why = WritePgn(c.game).error;
        ASSERT_FALSE(why.empty()) << c.what;
        EXPECT_NE(kept.error.text.find(why), std::string::npos) << c.what << ": " << kept.error.text;
        EXPECT_FALSE(fs::exists(games)) << c.what;
    }
}

// Any step of the write failing leaves neither the record nor a temporary, and says which file
// and why; the next try writes the record under its own name.
TEST_F(GameRecords, AFailedWriteStepLeavesNothingBehind) {
    struct Case {
        const char* what;
        SaveStep step;
        int code;
        size_t bytesBeforeFailure;
    };
    const Case cases[] = {
        {"create", SaveStep::kOpen, EACCES, 0},  {"permissions", SaveStep::kSetMode, EPERM, 0},
        {"write", SaveStep::kWrite, EIO, 0},     {"short write, then a full disk", SaveStep::kWrite, ENOSPC, 40},
        {"flush", SaveStep::kSync, EIO, 0},      {"close", SaveStep::kClose, EDQUOT, 0},
        {"rename", SaveStep::kRename, EXDEV, 0},
    };
    for (const Case& c : cases) {
        const fs::path games = folder / c.what;
        CFailingSaveFiles files(recordName, c.step, c.code, c.bytesBeforeFailure);
        const GameRecordKept kept = KeepGameRecord(files, games, FoolsMate(), kEnded);
        EXPECT_TRUE(files.failed) << c.what;
        EXPECT_FALSE(kept) << c.what;
        EXPECT_TRUE(kept.file.empty()) << c.what;
        EXPECT_EQ(kept.error.code, c.code) << c.what;
        EXPECT_NE(kept.error.text.find(recordName), std::string::npos) << c.what << ": " << kept.error.text;
        EXPECT_TRUE(Names(games).empty()) << c.what << ": " << ::testing::PrintToString(Names(games));

        const GameRecordKept again = KeepGameRecord(RealSaveFiles(), games, FoolsMate(), kEnded);
        ASSERT_TRUE(again) << c.what << ": " << again.error.text;
        EXPECT_EQ(again.file, games / recordName) << c.what;
        EXPECT_EQ(Contents(again.file), TextOf(FoolsMate())) << c.what;
    }
}

// A regular file where the folder should be, or on the way to it, is refused and left as it was.
TEST_F(GameRecords, AFileInTheFoldersPlaceIsRefused) {
    const fs::path file = folder / "Games";
    std::ofstream(file) << "not a folder";
    for (const fs::path& games : {file, file / "deeper"}) {
        const GameRecordKept kept = KeepGameRecord(RealSaveFiles(), games, FoolsMate(), kEnded);
        EXPECT_FALSE(kept) << games;
        EXPECT_TRUE(kept.file.empty()) << games;
        EXPECT_NE(kept.error.code, 0) << games;
        std::string says = games.string();
        says += ": cannot be made (";
        EXPECT_EQ(kept.error.text.find(says), 0u) << kept.error.text;
        EXPECT_EQ(Contents(file), "not a folder") << games;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"Games"}) << games;
    }
}

// A name the folder cannot look up (here one longer than a file name may be; an unsearchable
// folder does the same) is an error the caller reports, not an exception.
TEST_F(GameRecords, ANameThatCannotBeLookedUpIsRefused) {
    PgnGame longNamed = FoolsMate();
    longNamed.white = std::string(300, 'W');
    GameRecordKept refused;
    EXPECT_NO_THROW(refused = KeepGameRecord(RealSaveFiles(), folder, longNamed, kEnded));
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.file.empty());
    EXPECT_EQ(refused.error.code, ENAMETOOLONG);
    EXPECT_NE(refused.error.text.find(longNamed.white), std::string::npos) << refused.error.text;
    EXPECT_TRUE(Names(folder).empty());
}
