/*
 * Tests the saved-game binary format and the reading and writing of game and list files. The
 * encoding tests check the exact byte layout, a round trip back onto a board, and that damaged
 * bytes are refused with a reason. The file tests check that only regular files are read, that
 * replacing a file keeps its permission bits, and that a failed write leaves the earlier file and
 * no temporary of its own. FifoWithWriter offers a FIFO that cannot hang a test. CNamedPlayer and
 * StartingGame build a game to encode, and I32At, PutI32At and Record read and patch its
 * little-endian fields in place.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <thread>

#include "players/player.h"
#include "saves/saved_game.h"
#include "tests/support/core/temp_folders.h"
#include "tests/support/rules/board_fixture.h"
#include "tests/support/saves/failing_save_files.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class SavedGameFiles : public OwnFolderTest {
protected:
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next line of a test reads it.
    static void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// A FIFO with a writer waiting to send `contents` to whoever opens it for reading. A reader that
// opened it would get the contents and then the end of the file, so a refusal shows that it was
// never opened, and a reader that does open it still does not hang the test. The destructor opens
// it itself to release the writer.
class FifoWithWriter {
public:
    // If mkfifo fails, for instance because the name exists, `created` stays false and no writer
    // thread starts, so the destructor returns at once.
    FifoWithWriter(fs::path fifo, std::string contents) : path(std::move(fifo)) {
        created = mkfifo(path.c_str(), 0600) == 0;
        if (!created) return;
        // The thread reads `path` through `this`; `path` is set in the initializer list before the
        // thread starts and is const afterwards.
        writer = std::thread([this, contents = std::move(contents)] {
            const int fd = open(path.c_str(), O_WRONLY);  // waits for a reader
            if (fd < 0) return;
            // The contents go out in one write; a reader that reads to the end then sees end of
            // file once `fd` is closed.
            if (write(fd, contents.data(), contents.size()) < 0) ADD_FAILURE() << "FIFO not written";
            close(fd);
        });
    }
    // Opening the read end with O_NONBLOCK succeeds without a writer and releases the writer
    // blocked in open. The reader is closed only after the join, so the write always has a read
    // end and does not fail with a broken pipe.
    ~FifoWithWriter() {
        // Not joinable only when the FIFO was never created.
        if (!writer.joinable()) return;
        const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        writer.join();
        if (reader >= 0) close(reader);
    }

    // Tests assert this before using the FIFO, since a failed mkfifo would make every refusal
    // check pass vacuously.
    bool created = false;
    const fs::path path;

private:
    std::thread writer;
};

// A player that only lends its name and skill, all a saved game keeps of a player.
class CNamedPlayer : public CPlayer {
public:
    // The skill is set after the base constructor, which is given only the name and colours.
    CNamedPlayer(CAnimationClocks& clocks, uint8_t playerColour, const char* playerName, PlayerKind playerSkill)
        : CPlayer(clocks, playerColour, playerColour, playerName) {
        skill = playerSkill;
    }
    // Never asked to move: the players exist only to be read by SavedGameFromBoard.
    bool MakeMove(CBoard&, CMouse*) override { return false; }
};

// The last three arguments are the tournament flag, theme and turn, as the layout test reads them
// back at offsets 72, 73 and 77.
SavedGame StartingGame() {
    CBoard board;
    board.SetUpPieces(1);
    CAnimationClocks clocks;  // never walked: only names and skills are saved
    const CNamedPlayer white(clocks, 0, "Ada", kPlayerHuman);
    const CNamedPlayer black(clocks, 1, "Corvane", kPlayerCorvane);
    return SavedGameFromBoard(board, white, black, 1, 2, 1);
}

// Assembles the four bytes least significant first, so bytes 3, 0, 0, 0 give 3 and four 0xFF bytes
// give -1.
int32_t I32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

// The inverse of I32At: -1 is written as four 0xFF bytes, 8 as 8, 0, 0, 0.
void PutI32At(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Byte offset of piece record `index`, counting from 0: with the 78-byte header and 14-byte
// records, Record(3) is 120 and Record(31) is 512.
constexpr size_t Record(size_t index) { return kSavedGameHeaderSize + index * kSavedPieceSize; }

}  // namespace

TEST(SavedGame, StartingPositionHasTheExactLayout) {
    const std::vector<uint8_t> bytes = EncodeSavedGame(StartingGame());
    ASSERT_EQ(bytes.size(), 526u);  // a 78-byte header and 32 records of 14 bytes
    // Read as a C string, so this stops at the first zero byte of the 32-byte name field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Ada");
    // Bytes 3 to 31 are the 29 bytes left in the field after "Ada".
    EXPECT_EQ(std::count(bytes.begin() + 3, bytes.begin() + 32, 0), 29) << "zeros after the name";
    // First player's skill, stored just after the name field; a human is 0.
    EXPECT_EQ(I32At(bytes, 32), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 36)), "Corvane");
    // Second player's skill at 68, after its own 32-byte name field at 36; Corvane is 3.
    EXPECT_EQ(I32At(bytes, 68), 3);
    EXPECT_EQ(bytes[72], 1) << "tournament flag";
    EXPECT_EQ(I32At(bytes, 73), 2) << "theme";
    EXPECT_EQ(bytes[77], 1) << "turn";
    // Row 0 first: a black rook on (0, 0), unmoved; the last record is White's rook on (7, 7).
    const std::vector<uint8_t> firstRecord(bytes.begin() + Record(0), bytes.begin() + Record(1));
    // Record layout: row as i32 at 0, column as i32 at 4, colour byte at 8, type as i32 at 9,
    // moved-flag byte at 13.
    EXPECT_EQ(firstRecord, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 1}));
    EXPECT_EQ(I32At(bytes, Record(31)), 7);
    EXPECT_EQ(I32At(bytes, Record(31) + 4), 7);
    // Colour 0 for White, against 1 for the black rook in the first record.
    EXPECT_EQ(bytes[Record(31) + 8], 0);
    EXPECT_EQ(I32At(bytes, Record(31) + 9), kRook);
}

TEST(SavedGame, RestoresWhatWasSaved) {
    auto board = BoardFromText(
        "r..k...r\n"
        "ppp..ppp\n"
        "........\n"
        "...pP...\n"
        "........\n"
        "........\n"
        "PPP..PPP\n"
        "R..K...R\n");
    // The board text cannot say whether a piece has moved, so the two centre pawns are marked by
    // hand.
    board->PieceAt(3, 3)->hasNotMoved = false;
    board->PieceAt(3, 4)->hasNotMoved = false;
    CAnimationClocks clocks;  // never walked: only names and skills are saved
    const CNamedPlayer first(clocks, 0, "Initiate", kPlayerInitiate);
    const CNamedPlayer second(clocks, 1, "Disciple", kPlayerDisciple);
    // Tournament flag 0, theme 3 and turn 1, each checked after decoding below.
    const SavedGame saved = SavedGameFromBoard(*board, first, second, 0, 3, 1);

    const SavedGameRead read = DecodeSavedGame(EncodeSavedGame(saved));
    ASSERT_TRUE(read) << read.error;
    const SavedGame& game = *read.game;
    EXPECT_EQ(game.players[0].name, "Initiate");
    // Skills come back as numbers: the initiate as 1, the disciple as 2.
    EXPECT_EQ(game.players[0].skill, 1);
    EXPECT_EQ(game.players[1].name, "Disciple");
    EXPECT_EQ(game.players[1].skill, 2);
    EXPECT_EQ(game.tournamentGame, 0);
    EXPECT_EQ(game.theme, 3);
    EXPECT_EQ(game.turn, 1);

    CBoard restored;
    restored.SetUpPieces(1);  // whatever stood there before is cleared
    PlaceSavedPieces(game, restored);
    EXPECT_EQ(BoardToText(restored), BoardToText(*board));
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = restored.PieceAt(r, c);
            if (!piece) continue;
            EXPECT_EQ(piece->hasNotMoved, board->PieceAt(r, c)->hasNotMoved) << r << "," << c;
            EXPECT_EQ(piece->forwardIsUp, piece->colour) << "Black advances toward row 7";
            // Sprite positions are not saved; placing pieces derives them from the square.
            EXPECT_EQ(piece->x, restored.TileX(r, c) + CBoard::kSpriteOffsetX);
            EXPECT_EQ(piece->y, restored.TileY(r, c) + CBoard::kSpriteOffsetY);
        }
    }
    // A restored pawn that has moved gets no double step.
    auto moves = restored.PieceAt(3, 4)->GetMoves(restored);
    EXPECT_EQ(Destinations(*moves), "2,4");
}

TEST(SavedGame, NamesAreNulTerminatedInTheirField) {
    SavedGame game = StartingGame();
    game.players[0].name = std::string(40, 'x');
    std::vector<uint8_t> bytes = EncodeSavedGame(game);
    EXPECT_EQ(bytes[31], 0) << "a long name is cut to 31 characters";
    auto read = DecodeSavedGame(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.game->players[0].name, std::string(31, 'x'));

    // With a zero at byte 3, the 'y' at byte 10 shows that decoding stops at the first zero rather
    // than reading the whole field.
    bytes[3] = 0;  // "xxx", then ignored bytes
    bytes[10] = 'y';
    read = DecodeSavedGame(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.game->players[0].name, "xxx");

    // Even with all 32 bytes filled, at most 31 characters are taken, so byte 31 is ignored.
    std::fill(bytes.begin(), bytes.begin() + 32, 'z');  // no terminator at all
    read = DecodeSavedGame(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.game->players[0].name, std::string(31, 'z'));
}

TEST(SavedGame, DamagedBytesAreRefusedWithTheReason) {
    const std::vector<uint8_t> good = EncodeSavedGame(StartingGame());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Copies the good encoding and applies one patch, so each case breaks exactly one thing.
    auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // Record numbers in the messages count from 1: Record(4) is "piece record 5". In "record cut",
    // 525 bytes leave 13 of record 32's 14. In "two on a square", record 2's column drops from 1
    // to 0, onto record 1's square. In "65 records", the resize adds zero bytes up to 988.
    const Case cases[] = {
        {"empty", {}, "shorter than its header (0 of 78 bytes)"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 77), "shorter than its header (77 of 78"},
        {"record cut", std::vector<uint8_t>(good.begin(), good.end() - 1), "ends inside piece record 32 (13 of 14"},
        {"type 6", changed([](auto& b) { PutI32At(b, Record(4) + 9, 6); }), "piece record 5: type 6 is not 0..5"},
        {"type -1", changed([](auto& b) { PutI32At(b, Record(0) + 9, -1); }), "type -1 is not 0..5"},
        {"row 8", changed([](auto& b) { PutI32At(b, Record(2), 8); }),
         "piece record 3: square (8, 2) is off the board"},
        {"column -1", changed([](auto& b) { PutI32At(b, Record(2) + 4, -1); }), "square (0, -1) is off the board"},
        {"huge row", changed([](auto& b) { PutI32At(b, Record(2), INT32_MIN); }), "is off the board"},
        {"two on a square", changed([](auto& b) { PutI32At(b, Record(1) + 4, 0); }),
         "piece record 2: a second piece on square (0, 0)"},
        {"colour 2", changed([](auto& b) { b[Record(3) + 8] = 2; }), "colour 2 is not 0 or 1"},
        {"moved flag 7", changed([](auto& b) { b[Record(3) + 13] = 7; }), "moved flag 7 is not 0 or 1"},
        {"skill 4", changed([](auto& b) { PutI32At(b, 68, 4); }), "second player's skill 4 is not 0..3"},
        {"skill -1", changed([](auto& b) { PutI32At(b, 32, -1); }), "first player's skill -1 is not 0..3"},
        {"turn 2", changed([](auto& b) { b[77] = 2; }), "turn 2 is not 0 or 1"},
        {"65 records", changed([](auto& b) { b.resize(Record(65)); }), "holds more than 64 piece records"},
    };
    // Each reason is matched as a substring, so a case may give only the distinctive part of the
    // message.
    for (const Case& c : cases) {
        const SavedGameRead read = DecodeSavedGame(c.bytes);
        EXPECT_FALSE(read) << c.name;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(SavedGame, HeaderWithoutPiecesAndAnyThemeAreAccepted) {
    SavedGame game = StartingGame();
    game.pieces.clear();
    // The decoder keeps any theme value as it is.
    game.theme = 77;  // restored as River Of Life by the game
    const SavedGameRead read = DecodeSavedGame(EncodeSavedGame(game));
    ASSERT_TRUE(read) << read.error;
    EXPECT_TRUE(read.game->pieces.empty());
    EXPECT_EQ(read.game->theme, 77);
}

TEST_F(SavedGameFiles, WrittenFileReadsBackAndReplacesTheOldOne) {
    const fs::path file = folder / "Save";
    std::string error;
    SavedGame game = StartingGame();
    ASSERT_TRUE(WriteSavedGame(file, game, error)) << error;
    game.turn = 0;
    game.pieces.resize(3);
    ASSERT_TRUE(WriteSavedGame(file, game, error)) << error;
    // Record(3) is 120 bytes, the header and three records, so the shorter game fully replaced the
    // longer one.
    EXPECT_EQ(fs::file_size(file), Record(3));
    const SavedGameRead read = ReadSavedGame(file);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.game->turn, 0);
    EXPECT_EQ(read.game->pieces.size(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1) << "no temporary left";
}

// The 2000-byte file would hold 137 records and a cut one, yet the reason given is the count, so
// the count is checked before the records are.
TEST_F(SavedGameFiles, UnreadableFilesAreRefusedWithTheirName) {
    Write(folder / "short", {1, 2, 3});
    Write(folder / "long", std::vector<uint8_t>(2000, 0));
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {
        {folder / "missing", "cannot be opened"},
        {folder, "is a folder"},
        {folder / "short", "shorter than its header (3 of 78 bytes)"},
        {folder / "long", "holds more than 64 piece records"},
    };
    for (const Case& c : cases) {
        const SavedGameRead read = ReadSavedGame(c.file);
        EXPECT_FALSE(read) << c.file;
        // rfind from position 0 succeeds only at 0, so the error must begin with the path and ":
        // ".
        EXPECT_EQ(read.error.rfind(c.file.string() + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST_F(SavedGameFiles, OnlyRegularFilesAreRead) {
    const std::vector<uint8_t> game = EncodeSavedGame(StartingGame());
    FifoWithWriter fifoGame(folder / "fifo game", std::string(game.begin(), game.end()));
    FifoWithWriter fifoList(folder / "fifo list", "Save\r\n");
    ASSERT_TRUE(fifoGame.created && fifoList.created);
    // A refusal must come without opening the file: opening the FIFO would have read a valid game
    // from its writer.
    for (const fs::path& file : {fifoGame.path, fs::path("/dev/null")}) {
        const SavedGameRead read = ReadSavedGame(file);
        EXPECT_FALSE(read) << file;
        EXPECT_EQ(read.error, file.string() + ": is not a regular file");
    }
    for (const fs::path& file : {fifoList.path, fs::path("/dev/null")}) {
        const SavesListRead read = ReadSavesList(file);
        // A refused list reads as no names, with the reason in `error`.
        EXPECT_TRUE(read.names.empty()) << file;
        EXPECT_EQ(read.error, file.string() + ": is not a regular file");
    }

    // A link to a regular file is still read.
    Write(folder / "game", game);
    std::ofstream(folder / "list", std::ios::binary) << "Save\r\n";
    // Links are followed, so the check is on the file they point to.
    fs::create_symlink(folder / "game", folder / "game link");
    fs::create_symlink(folder / "list", folder / "list link");
    EXPECT_TRUE(ReadSavedGame(folder / "game link"));
    EXPECT_EQ(ReadSavesList(folder / "list link").names, std::vector<std::string>{"Save"});
}

TEST_F(SavedGameFiles, WriteIntoAMissingFolderFailsAndSaysWhere) {
    std::string error;
    EXPECT_FALSE(WriteSavedGame(folder / "no such folder" / "Save", StartingGame(), error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

TEST(SavesList, LinesEndAtLineFeedWithOrWithoutCarriageReturn) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"CR LF", "Save\r\nMy Game\r\n", {"Save", "My Game"}},
        {"bare LF", "Save\nMy Game\n", {"Save", "My Game"}},
        {"no final line end", "Save\r\nLast", {"Save", "Last"}},
        {"CR cut from its LF at the end", "Save\r", {"Save"}},
        {"empty lines skipped", "\r\n\nSave\r\n\r\n", {"Save"}},
        {"repeated names kept", "Save\r\nSave\r\n", {"Save", "Save"}},
        {"CR inside a line ends the name", "a\rb\n", {"a"}},
        {"CR before the CR LF dropped", "Save\r\r\nNext\r\n", {"Save", "Next"}},
        {"leading CR empties the line (found by fuzzing)", "\r\xe1\n\nSave\r\n", {"Save"}},
        {"NUL ends the name", std::string("ab\0cd\r\n", 7), {"ab"}},
        {"long line cut to 31", std::string(40, 'n') + "\r\nnext\r\n", {std::string(31, 'n'), "next"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeSavesList(c.text), c.names) << c.name;
}

// A write that fails at any step keeps the earlier file of the name and leaves no temporary of its
// own; another writer's temporary beside it is not touched.
TEST_F(SavedGameFiles, FailedWriteKeepsTheEarlierFileAndLeavesNoTemporary) {
    const fs::path file = folder / "Save";
    SavedGame earlier = StartingGame();
    earlier.turn = 0;
    std::string text;
    ASSERT_TRUE(WriteSavedGame(file, earlier, text)) << text;
    const std::string earlierBytes = Contents(file);
    // A temporary name with another writer's number, which every failing write below must leave in
    // place.
    const fs::path othersTemporary = folder / "Save.1-1.saving";
    Write(othersTemporary, {1, 2, 3});
    // Each step of the write fails once in turn, each with its own error number, so the error code
    // passed back can be told apart per step.
    const std::pair<SaveStep, int> steps[] = {{SaveStep::kOpen, EACCES},  {SaveStep::kSetMode, EPERM},
                                              {SaveStep::kWrite, ENOSPC}, {SaveStep::kSync, EIO},
                                              {SaveStep::kClose, EDQUOT}, {SaveStep::kRename, EROFS}};
    for (const auto& [step, code] : steps) {
        CFailingSaveFiles files("Save", step, code);
        SaveError error;
        EXPECT_FALSE(WriteSavedGame(files, file, StartingGame(), error));
        EXPECT_TRUE(files.failed);
        EXPECT_EQ(error.code, code);
        // The error text must mention a name beginning "Save.".
        EXPECT_NE(error.text.find("Save."), std::string::npos) << error.text;
        EXPECT_EQ(Contents(file), earlierBytes) << static_cast<int>(step);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        // Only the earlier file and the other writer's temporary remain after every failed step.
        EXPECT_EQ(names, (std::vector<std::string>{"Save", "Save.1-1.saving"})) << static_cast<int>(step);
    }
}

// The permission bits of the file a write replaces are kept; a new file gets the usual ones.
TEST_F(SavedGameFiles, ReplacedFileKeepsItsPermissions) {
    const fs::path file = folder / "Save";
    std::string error;
    ASSERT_TRUE(WriteSavedGame(file, StartingGame(), error)) << error;
    // A new file gets owner write permission; then the bits are narrowed to see whether the
    // replacement keeps them.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::owner_write);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteSavedGame(file, StartingGame(), error)) << error;
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
