#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "ai/computer_player.h"
#include "core/paths.h"
#include "core/tick.h"
#include "game/chess_game.h"
#include "game/human_player.h"
#include "platform/font.h"
#include "saves/fen.h"
#include "saves/pgn.h"
#include "saves/saved_game.h"
#include "scenes/board_scene.h"
#include "tests/support/rules/board_fixture.h"
#include "tests/support/saves/failing_save_files.h"
#include "tests/support/screens/screens_fixture.h"

namespace {

// A player whose moves the test decides: it counts MakeMove calls and completes a move when told.
class CScriptedPlayer : public CPlayer {
public:
    CScriptedPlayer(CAnimationClocks& clocks, uint8_t playerColour, const char* playerName,
                    PlayerKind playerSkill = kPlayerHuman)
        : CPlayer(clocks, playerColour, playerColour, playerName) {
        skill = playerSkill;
    }
    bool MakeMove(CBoard&, CMouse*) override {
        ++calls;
        return completeNext;
    }
    int calls = 0;
    bool completeNext = false;
};

class ChessGameTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        OpenWindow();
        game = std::make_unique<CChessGame>(&Engine(), run.game);
    }
    void TearDown() override {
        if (game) {
            game->EndGame();
            game.reset();
        }
        ScreensTest::TearDown();
    }

    void StartWith(std::unique_ptr<CPlayer> white, std::unique_ptr<CPlayer> black, int32_t theme = 1) {
        auto scene = CreateBoardScene(theme, run.game.soundTimers);
        scene->Load(&Graphics(), Engine().audio.get());
        game->Start(std::move(white), std::move(black), std::move(scene), 0, theme, 1);
    }
    // Replaces the position (after the scene's first frame, so the squares are where they are drawn).
    void SetPosition(const char* text) {
        auto board = BoardFromText(text);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                board->squares[r][c].x = game->board->squares[r][c].x;
                board->squares[r][c].y = game->board->squares[r][c].y;
                board->PlaceSprite(r, c);
            }
        game->board = std::move(board);
    }
    // Clicks (holds for one frame, then lets go for one frame) on a square of the game's board.
    void ClickSquare(int row, int col) {
        const CTilePoint centre = TileCentre(game->board->squares[row][col].Tile());
        HoldMouse(centre.x, centre.y);
        StepAfter(16);
        ReleaseMouse();
        StepAfter(16);
    }
    void ClickWidget(const CPictureWidget& widget) {
        HoldMouse((widget.left + widget.right) / 2, (widget.top + widget.bottom) / 2);
        StepAfter(16);
        ReleaseMouse();
    }
    // Frames until `done` holds, at most `limit`.
    template <class Done>
    bool RunUntil(Done done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StepAfter(16);
        }
        return done();
    }
    std::string SavesFile(const std::string& name) { return Paths::Resolve("Saves\\" + name); }

    std::unique_ptr<CChessGame> game;
};

constexpr const char* kWhiteMatesInOne =
    "...k....\n"
    "........\n"
    "...K....\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "Q.......\n";

}  // namespace

TEST_F(ChessGameTest, StartRegistersOnLayerOneWithWhiteToMove) {
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    EXPECT_EQ(game->layer, 1);
    EXPECT_EQ(game->active, 1);
    EXPECT_EQ(game->turn, 0);
    EXPECT_EQ(game->leave, 0);
    EXPECT_EQ(BoardToText(*game->board).substr(0, 9), "rnbkqbnr\n");
    ASSERT_NE(game->saveNameBox, nullptr);
    EXPECT_EQ(game->saveNameBox->text, "Save");
}

TEST_F(ChessGameTest, FrameAfterEachMoveOnlyAnnouncesTheNextPlayer) {
    auto whiteOwned = std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann");
    auto blackOwned = std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob");
    CScriptedPlayer* white = whiteOwned.get();
    CScriptedPlayer* black = blackOwned.get();
    StartWith(std::move(whiteOwned), std::move(blackOwned));

    StepAfter(16);  // the run's first frame is a pause frame
    EXPECT_EQ(white->calls, 0);
    StepAfter(16);
    EXPECT_EQ(white->calls, 1);
    white->completeNext = true;
    StepAfter(16);  // White's move completes: the turn passes
    EXPECT_EQ(game->turn, 1);
    StepAfter(16);  // pause frame: Black is only announced
    EXPECT_EQ(black->calls, 0);
    StepAfter(16);
    EXPECT_EQ(black->calls, 1);
}

TEST_F(ChessGameTest, HumanPawnOnTheLastRowWaitsForTheNumberKey) {
    auto blackOwned = std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob");
    CScriptedPlayer* black = blackOwned.get();
    StartWith(std::make_unique<CHumanPlayer>(Clocks(), 0, 0, "Ann"), std::move(blackOwned));
    StepAfter(16);
    SetPosition("k.......\n....P...\n........\n........\n........\n........\n........\n...K....\n");
    game->board->PieceAt(1, 4)->hasNotMoved = false;
    ClickSquare(1, 4);
    ClickSquare(0, 4);
    ASSERT_TRUE(RunUntil([&] { return game->turn == 1; }));
    for (int i = 0; i < 5; ++i) StepAfter(16);
    EXPECT_TRUE(game->CheckPromotion());
    EXPECT_EQ(black->calls, 0);  // nobody moves while the prompt is up
    EXPECT_EQ(game->board->PieceAt(0, 4)->type, kPawn);
    // The move is kept as it was played; the piece it became once the key is pressed.
    ASSERT_EQ(game->moveRecord.size(), 1u);
    EXPECT_EQ(game->moveRecord[0], (PgnMove{CMove{false, 1, 4, 0, {}, 0, 4}, kNoPromotion}));

    HoldKey(kKey4);
    StepAfter(16);
    ReleaseKey(kKey4);
    EXPECT_EQ(game->board->PieceAt(0, 4)->type, kKnight);
    EXPECT_EQ(game->moveRecord[0].promotion, kKnight);
    EXPECT_EQ(game->board->PieceAt(0, 4)->colour, 0);
    EXPECT_FALSE(game->CheckPromotion());
    StepAfter(16);  // the pause frame after White's move comes once the prompt is answered
    EXPECT_EQ(black->calls, 0);
    StepAfter(16);
    EXPECT_EQ(black->calls, 1);
}

TEST_F(ChessGameTest, NumberKeysChooseThePieceAndTheHighestHeldNumberWins) {
    StartWith(std::make_unique<CHumanPlayer>(Clocks(), 0, 0, "Ann"),
              std::make_unique<CHumanPlayer>(Clocks(), 1, 1, "Bob"));
    StepAfter(16);
    constexpr const char* kWhitePawnArrived =
        "k...P...\n........\n........\n........\n........\n........\n........\n...K....\n";
    constexpr const char* kBlackPawnArrived =
        "k.......\n........\n........\n........\n........\n........\n........\n...K.p..\n";
    struct Case {
        std::vector<uint8_t> keys;
        uint8_t colour;
        int32_t type;
    };
    // Keys held together in one frame: the order they went down in does not count, the highest
    // number does. Other keys leave the pawn waiting.
    const Case cases[] = {
        {{kKey1}, 0, kQueen},
        {{kKey2}, 0, kRook},
        {{kKey3}, 0, kBishop},
        {{kKey4}, 0, kKnight},
        {{kKey1}, 1, kQueen},
        {{kKey3}, 1, kBishop},
        {{kKey1, kKey2}, 0, kRook},
        {{kKey2, kKey1}, 0, kRook},
        {{kKey4, kKey1}, 1, kKnight},
        {{kKey3, kKey2}, 0, kBishop},
        {{kKey1, kKey2, kKey3, kKey4}, 0, kKnight},
        {{kKey5}, 0, kPawn},
        {{kKeyQ, kKey0}, 1, kPawn},
    };
    for (const Case& c : cases) {
        SetPosition(c.colour == 0 ? kWhitePawnArrived : kBlackPawnArrived);
        const int row = c.colour == 0 ? 0 : 7, col = c.colour == 0 ? 4 : 5;
        StepAfter(16);
        ASSERT_TRUE(game->CheckPromotion());
        for (uint8_t key : c.keys) HoldKey(key);
        StepAfter(16);
        for (uint8_t key : c.keys) ReleaseKey(key);
        std::string keys;
        for (uint8_t key : c.keys) keys += std::to_string(key) + " ";
        const CPiece* piece = game->board->PieceAt(row, col);
        ASSERT_NE(piece, nullptr) << keys;
        EXPECT_EQ(piece->type, c.type) << "key codes " << keys;
        EXPECT_EQ(piece->colour, c.colour) << keys;
        EXPECT_EQ(piece->forwardIsUp, c.colour) << keys;
        EXPECT_EQ(game->CheckPromotion(), c.type == kPawn) << keys;
    }
}

TEST_F(ChessGameTest, ComputerPawnBecomesAQueenWithoutPrompt) {
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob", kPlayerDisciple));
    StepAfter(16);
    SetPosition("k.......\n........\n........\n........\n........\n........\n........\n...Kp...\n");
    CPiece* pawn = game->board->PieceAt(7, 4);
    pawn->x += 5;  // a computer's new queen stands where the pawn's sprite stood
    const int spriteX = pawn->x;
    EXPECT_FALSE(game->CheckPromotion());
    ASSERT_EQ(game->board->PieceAt(7, 4)->type, kQueen);
    EXPECT_EQ(game->board->PieceAt(7, 4)->colour, 1);
    EXPECT_EQ(game->board->PieceAt(7, 4)->forwardIsUp, 1);
    EXPECT_EQ(game->board->PieceAt(7, 4)->x, spriteX);
}

TEST_F(ChessGameTest, EscapeFromCheckByAPawnDoubleStepIsPlayedToTheEnd) {
    // Black is in check from the bishop on (4,3); its only escape is the pawn's double step to
    // (3,4). The pawn loses its first-move flag as it sets off, after which the position on the
    // board has no escape left: that must not be announced as mate while the move is under way.
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CHumanPlayer>(Clocks(), 1, 1, "Bob"));
    StepAfter(16);
    SetPosition(".......k\n....p...\n........\n...B..N.\n...B....\n........\n........\nK.......\n");
    game->turn = 1;
    ClickSquare(1, 4);
    ClickSquare(3, 4);
    bool announced = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            announced = announced || game->WinnerName() != nullptr;
            return game->turn == 0;
        },
        200));
    EXPECT_FALSE(announced);
    ASSERT_NE(game->board->PieceAt(3, 4), nullptr);
    EXPECT_EQ(game->board->PieceAt(3, 4)->type, kPawn);
    EXPECT_EQ(game->WinnerName(), nullptr);
}

TEST_F(ChessGameTest, MateIsAnnouncedAndOnlyLeaveIsServed) {
    StartWith(std::make_unique<CHumanPlayer>(Clocks(), 0, 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    StepAfter(16);
    SetPosition(kWhiteMatesInOne);
    ClickSquare(7, 0);
    ClickSquare(0, 0);
    ASSERT_TRUE(RunUntil([&] { return game->turn == 1; }));
    StepAfter(16);
    ASSERT_NE(game->WinnerName(), nullptr);
    EXPECT_STREQ(game->WinnerName(), "Ann");

    ClickWidget(*game->saveButton);
    StepAfter(16);
    EXPECT_FALSE(std::filesystem::exists(SavesFile("Save")));

    const uint32_t before = Tick::Now();
    ClickWidget(*game->leaveButton);
    EXPECT_EQ(game->leave, 1);
    EXPECT_GE(Tick::Since(before), 500u);  // the click is heard before the sounds stop
}

namespace {

// The game's record written as PGN and replayed under the rules from where it began.
PgnRead ReplayedRecord(const CChessGame& game) {
    PgnGame record;
    record.startFen = game.recordStart;
    record.moves = game.moveRecord;
    const PgnWrite written = WritePgn(record);
    EXPECT_TRUE(written.error.empty()) << written.error;
    PgnRead read = ReadPgn(written.text);
    EXPECT_TRUE(read.game) << read.error << "\n" << written.text;
    return read;
}

}  // namespace

// The game keeps its moves as they are played, from the start or from a loaded position: written
// as PGN and replayed under the rules, they end in the game's own position and turn.
TEST_F(ChessGameTest, MoveRecordReplaysToTheGamesOwnPosition) {
    for (const bool restored : {false, true}) {
        if (restored) {
            SavedGame saved = SavedGameFromBoard(*game->board, *game->player1, *game->player2, false, 1, game->turn);
            game->RestoreGame(saved);
            EXPECT_EQ(game->recordStart, WriteFen(saved));
            EXPECT_TRUE(game->moveRecord.empty());
        } else {
            StartWith(MakePlayer(Clocks(), 0, "Ann", kPlayerInitiate), MakePlayer(Clocks(), 1, "Bob", kPlayerInitiate));
            EXPECT_TRUE(game->recordStart.empty());
        }
        const size_t wanted = restored ? 6 : 12;
        for (int frame = 0; frame < 20000 && !game->WinnerName(); ++frame) {
            const bool moving = game->player1->moving || game->player2->moving;
            if (!moving && game->moveRecord.size() >= wanted) break;
            StepAfter(16);
        }
        ASSERT_GE(game->moveRecord.size(), wanted) << "restored " << restored;
        const PgnRead read = ReplayedRecord(*game);
        ASSERT_TRUE(read.game);
        const SavedGame now = SavedGameFromBoard(*game->board, *game->player1, *game->player2, false, 1, game->turn);
        EXPECT_EQ(read.position.turn, now.turn) << "restored " << restored;
        // A FEN line states the first-move flags the rules use (castling, the pawns' double step)
        // and infers the rest, so a game that began from a loaded position comes back as FEN.
        if (restored) EXPECT_EQ(WriteFen(read.position), WriteFen(now));
        else EXPECT_EQ(read.position.pieces, now.pieces);
    }
}

TEST_F(ChessGameTest, SaveWritesTheExactFileAndAppendsTheList) {
    StartWith(std::make_unique<CHumanPlayer>(Clocks(), 0, 0, "Ann"),
              std::make_unique<CComputerPlayer>(Clocks(), 1, 1, "Bob", 2));
    StepAfter(16);
    ClickWidget(*game->saveButton);
    StepAfter(16);
    ASSERT_TRUE(std::filesystem::exists(SavesFile("Save")));
    EXPECT_EQ(std::filesystem::file_size(SavesFile("Save")), 526u);
    EXPECT_EQ(game->saveButton->pressed, 0);
    std::ifstream list(SavesFile("SavesList.csl"), std::ios::binary);
    std::ostringstream text;
    text << list.rdbuf();
    EXPECT_EQ(text.str(), "Save\r\n");
}

TEST_F(ChessGameTest, SaveDuringAMoveWaitsUntilThePieceHasArrived) {
    auto whiteOwned = std::make_unique<CHumanPlayer>(Clocks(), 0, 0, "Ann");
    CHumanPlayer* white = whiteOwned.get();
    StartWith(std::move(whiteOwned), std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    StepAfter(16);
    ClickSquare(6, 3);
    const CTilePoint to = TileCentre(game->board->squares[4][3].Tile());
    HoldMouse(to.x, to.y);
    StepAfter(16);
    ReleaseMouse();
    ASSERT_EQ(white->moving, 1);
    ClickWidget(*game->saveButton);  // pressed mid-move
    EXPECT_EQ(white->moving, 1);
    EXPECT_FALSE(std::filesystem::exists(SavesFile("Save")));
    EXPECT_EQ(game->saveButton->pressed, 1);
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(SavesFile("Save")); }));
    auto read = ReadSavedGame(SavesFile("Save"));
    ASSERT_TRUE(read);
    // The pawn is recorded on its destination with Black to move, never between squares.
    EXPECT_EQ(read.game->turn, 1);
    bool pawnOnDestination = false;
    for (const auto& piece : read.game->pieces)
        if (piece.row == 4 && piece.col == 3 && piece.type == kPawn) pawnOnDestination = true;
    EXPECT_TRUE(pawnOnDestination);
}

TEST_F(ChessGameTest, RestoredGameEqualsTheSavedOne) {
    StartWith(std::make_unique<CHumanPlayer>(Clocks(), 0, 0, "Ann"),
              std::make_unique<CComputerPlayer>(Clocks(), 1, 1, "Bob", 2), 2);
    game->tournamentGame = 1;
    StepAfter(16);
    SetPosition("r..k...r\npp.....p\n........\n..b.....\n....P...\n........\nP.......\nR..K..NR\n");
    game->board->PieceAt(4, 4)->hasNotMoved = false;
    game->turn = 1;
    const std::string position = BoardToText(*game->board);
    ASSERT_TRUE(game->SaveGame());

    CChessGame restored(&Engine(), run.game);
    ASSERT_TRUE(restored.LoadGame("Save"));
    EXPECT_EQ(BoardToText(*restored.board), position);
    EXPECT_EQ(restored.turn, 1);
    EXPECT_EQ(restored.theme, 2);
    EXPECT_EQ(restored.tournamentGame, 1);
    EXPECT_EQ(restored.player1->name, "Ann");
    EXPECT_EQ(restored.player1->skill, 0);
    EXPECT_EQ(restored.player2->name, "Bob");
    EXPECT_EQ(restored.player2->skill, 2);
    EXPECT_EQ(restored.player2->openingPending, 0);
    EXPECT_EQ(restored.board->PieceAt(4, 4)->hasNotMoved, 0);
    EXPECT_EQ(restored.board->PieceAt(6, 0)->hasNotMoved, 1);
    EXPECT_EQ(restored.board->PieceAt(0, 0)->forwardIsUp, 1);
    restored.EndGame();
}

TEST_F(ChessGameTest, DamagedOrMissingSaveStartsNothing) {
    std::filesystem::create_directories(std::filesystem::path(SavesFile("x")).parent_path());
    { std::ofstream(SavesFile("Short"), std::ios::binary) << "Ann"; }
    struct Case {
        const char* name;
    };
    for (const Case& c : {Case{"Short"}, Case{"Missing"}, Case{"..\\..\\etc"}}) {
        CChessGame restored(&Engine(), run.game);
        EXPECT_FALSE(restored.LoadGame(c.name)) << c.name;
        EXPECT_EQ(restored.leave, 1) << c.name;
        EXPECT_EQ(restored.player1, nullptr) << c.name;
        EXPECT_FALSE(restored.loadError.empty()) << c.name;
        EXPECT_EQ(Engine().slotCount, 1) << c.name;
        restored.EndGame();
    }
    // Each game joined the render list to load and left it when it went.
    EXPECT_EQ(Engine().slotCount, 0);
    EXPECT_EQ(std::filesystem::file_size(SavesFile("Short")), 3u);  // left as it was
}

TEST_F(ChessGameTest, SaveCreatesTheMissingSavesFolder) {
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    std::filesystem::remove_all(std::filesystem::path(SavesFile("x")).parent_path());
    game->saveNameBox->text = "First";
    EXPECT_TRUE(game->SaveGame());
    EXPECT_TRUE(std::filesystem::exists(SavesFile("First")));
    game->saveNameBox->text = "";
    EXPECT_FALSE(game->SaveGame());
}

namespace {

std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Drew(const std::vector<CDrawnText>& texts, const std::string& text) {
    constexpr CRect kSaveNoticeRect{25, 10, 775, 50};
    return std::find(texts.begin(), texts.end(), CDrawnText{text, kSaveNoticeRect, 0, 0xFFFFFF00}) != texts.end();
}

}  // namespace

// Every step of a save made to fail in turn, under a new name and under the name of the earlier
// save: either the earlier game and list stay byte for byte and the player is told "Not saved" for
// three seconds, or the game is saved whole and listed and nothing is said. No temporary stays, and
// the next save works and gets a line of its own.
TEST_F(ChessGameTest, EverySaveStepEitherKeepsTheEarlierSaveAndSaysSoOrSavesWhole) {
    constexpr const char* kFull = "Not saved: the disk is full";
    constexpr const char* kLocked = "Not saved: the folder cannot be written";
    constexpr const char* kOther = "Not saved: the file could not be written";
    constexpr const char* kBusy = "Not saved: the saves are busy, try again";
    constexpr const char* kSavedWhole = nullptr;
    enum Target { kGame, kList, kLock, kFolder };
    struct Case {
        Target target;
        SaveStep step;
        int code;
        size_t bytesBeforeFailure;
        const char* notice;  // kSavedWhole: saved and listed, nothing said
    };
    const Case cases[] = {
        {kGame, SaveStep::kOpen, EACCES, 0, kLocked},
        {kGame, SaveStep::kSetMode, EPERM, 0, kLocked},
        {kGame, SaveStep::kWrite, ENOSPC, 0, kFull},
        {kGame, SaveStep::kWrite, ENOSPC, 100, kFull},
        {kGame, SaveStep::kSync, EIO, 0, kOther},
        {kGame, SaveStep::kClose, EDQUOT, 0, kFull},
        {kLock, SaveStep::kLock, EWOULDBLOCK, 0, kBusy},
        {kLock, SaveStep::kLock, EROFS, 0, kLocked},
        {kList, SaveStep::kRead, EIO, 0, kOther},
        {kGame, SaveStep::kRead, EIO, 0, kOther},  // the earlier game, kept to put back
        {kList, SaveStep::kOpen, EPERM, 0, kLocked},
        {kList, SaveStep::kWrite, ENOSPC, 0, kFull},
        // The old list and the new name's first letters are through when the disk fills.
        {kList, SaveStep::kWrite, ENOSPC, 7, kFull},
        {kList, SaveStep::kSync, EIO, 0, kOther},
        {kList, SaveStep::kClose, ENOSPC, 0, kFull},
        {kGame, SaveStep::kRename, EROFS, 0, kLocked},
        // After the game's rename: the earlier game (or no game) is put back.
        {kList, SaveStep::kRename, EACCES, 0, kLocked},
        // Both in place; only the folder's flush, which some file systems refuse, failed.
        {kFolder, SaveStep::kSyncFolder, EINVAL, 0, kSavedWhole},
    };
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    StepAfter(16);
    const std::filesystem::path saves = std::filesystem::path(SavesFile("x")).parent_path();
    std::vector<CDrawnText> drawn;
    Engine().font->RecordDrawnTexts(&drawn);
    for (const char* name : {"New", "Old"}) {
        for (const Case& c : cases) {
            const std::string label = std::string(name) + ": target " + std::to_string(c.target) + " step " +
                                      std::to_string(static_cast<int>(c.step)) + " after " +
                                      std::to_string(c.bytesBeforeFailure) + " bytes";
            std::filesystem::remove_all(saves);
            run.game.saveFiles = &RealSaveFiles();
            game->turn = 0;
            game->saveNameBox->text = "Old";
            ASSERT_TRUE(game->SaveGame()) << label;
            const std::string oldGame = Contents(SavesFile("Old"));
            const std::string oldList = Contents(SavesFile("SavesList.csl"));
            ASSERT_EQ(oldList, "Old\r\n") << label;

            const std::string targets[] = {name, "SavesList.csl", "SavesList.csl.lock", "Saves"};
            CFailingSaveFiles failing(targets[c.target], c.step, c.code, c.bytesBeforeFailure);
            run.game.saveFiles = &failing;
            game->turn = 1;  // a different game from the one saved as Old
            game->saveNameBox->text = name;
            EXPECT_EQ(game->SaveGame(), c.notice == kSavedWhole) << label;
            EXPECT_TRUE(failing.failed) << label;
            if (c.notice == kSavedWhole) {
                EXPECT_EQ(Contents(SavesFile("SavesList.csl")), oldList + name + "\r\n") << label;
                ASSERT_TRUE(ReadSavedGame(SavesFile(name))) << label;
                EXPECT_EQ(ReadSavedGame(SavesFile(name)).game->turn, 1) << label;
            } else {
                EXPECT_EQ(Contents(SavesFile("Old")), oldGame) << label;
                EXPECT_EQ(Contents(SavesFile("SavesList.csl")), oldList) << label;
                EXPECT_EQ(std::filesystem::exists(SavesFile("New")), false) << label;
            }
            for (const auto& entry : std::filesystem::directory_iterator(saves))
                EXPECT_FALSE(entry.path().string().ends_with(".saving")) << label << ": " << entry.path();

            drawn.clear();
            StepAfter(16);
            for (const char* notice : {kFull, kLocked, kOther, kBusy})
                EXPECT_EQ(Drew(drawn, notice), c.notice && std::string(c.notice) == notice) << label << ": " << notice;
            if (c.notice == kSavedWhole) continue;
            drawn.clear();
            StepAfter(2900);
            EXPECT_TRUE(Drew(drawn, c.notice)) << label << ": still shown before three seconds";
            drawn.clear();
            StepAfter(200);
            EXPECT_FALSE(Drew(drawn, c.notice)) << label << ": gone after three seconds";

            run.game.saveFiles = &RealSaveFiles();
            game->saveNameBox->text = "Later";
            EXPECT_TRUE(game->SaveGame()) << label;
            EXPECT_EQ(Contents(SavesFile("SavesList.csl")), "Old\r\nLater\r\n") << label;
            EXPECT_TRUE(ReadSavedGame(SavesFile("Later"))) << label;
        }
    }
    Engine().font->RecordDrawnTexts(nullptr);
    run.game.saveFiles = &RealSaveFiles();
    game->turn = 0;
}

// The list's rename fails after the game's, and putting the earlier game back fails too: the new
// game is in place, so the player is told it was saved but not listed, never "Not saved".
TEST_F(ChessGameTest, GameReplacedButListNotUpdatedIsToldAsSuch) {
    constexpr const char* kNotListed = "Saved, but the saves list could not be updated";
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    StepAfter(16);
    std::vector<CDrawnText> drawn;
    Engine().font->RecordDrawnTexts(&drawn);
    struct Case {
        const char* name;
        SaveFailure putBackFails;  // the second rename of the earlier game, or removing the new one
    };
    const Case cases[] = {
        {"Old", {"Old", SaveStep::kRename, EIO, 0, 1}},
        {"New", {"New", SaveStep::kRemove, EIO, 0, 0}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(std::filesystem::path(SavesFile("x")).parent_path());
        run.game.saveFiles = &RealSaveFiles();
        game->turn = 0;
        game->saveNameBox->text = "Old";
        ASSERT_TRUE(game->SaveGame());
        CFailingSaveFiles failing({{"SavesList.csl", SaveStep::kRename, EIO, 0, 0}, c.putBackFails});
        run.game.saveFiles = &failing;
        game->turn = 1;
        game->saveNameBox->text = c.name;
        EXPECT_TRUE(game->SaveGame()) << c.name << ": the game file is the new one";
        ASSERT_TRUE(ReadSavedGame(SavesFile(c.name))) << c.name;
        EXPECT_EQ(ReadSavedGame(SavesFile(c.name)).game->turn, 1) << c.name;
        EXPECT_EQ(Contents(SavesFile("SavesList.csl")), "Old\r\n") << c.name;
        drawn.clear();
        StepAfter(16);
        EXPECT_TRUE(Drew(drawn, kNotListed)) << c.name;
        EXPECT_FALSE(Drew(drawn, "Not saved: the file could not be written")) << c.name;
    }
    Engine().font->RecordDrawnTexts(nullptr);
    run.game.saveFiles = &RealSaveFiles();
    game->turn = 0;
}

// A name the saves folder keeps for itself is refused before anything is written, and the player
// is told to choose another.
TEST_F(ChessGameTest, SaveUnderTheFoldersOwnNamesIsRefusedAndToldThePlayer) {
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    StepAfter(16);
    game->saveNameBox->text = "Kept";
    ASSERT_TRUE(game->SaveGame());
    const std::string list = Contents(SavesFile("SavesList.csl"));
    std::vector<CDrawnText> drawn;
    Engine().font->RecordDrawnTexts(&drawn);
    for (const char* name : {"SavesList.csl", "SavesList.csl.lock", "Game.saving", "a\tb"}) {
        game->saveNameBox->text = name;
        EXPECT_FALSE(game->SaveGame()) << name;
        EXPECT_EQ(Contents(SavesFile("SavesList.csl")), list) << name;
        drawn.clear();
        StepAfter(16);
        EXPECT_TRUE(Drew(drawn, "Not saved: choose another name")) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(SavesFile("Game.saving")));
    Engine().font->RecordDrawnTexts(nullptr);
}

TEST_F(ChessGameTest, SaveThatWorksShowsNoNoticeAndClearsAnEarlierOne) {
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    StepAfter(16);
    std::vector<CDrawnText> drawn;
    Engine().font->RecordDrawnTexts(&drawn);
    CFailingSaveFiles failing("Save", SaveStep::kWrite, ENOSPC);
    run.game.saveFiles = &failing;
    EXPECT_FALSE(game->SaveGame());
    StepAfter(16);
    EXPECT_TRUE(Drew(drawn, "Not saved: the disk is full"));
    run.game.saveFiles = &RealSaveFiles();
    EXPECT_TRUE(game->SaveGame());
    drawn.clear();
    StepAfter(16);
    EXPECT_FALSE(Drew(drawn, "Not saved: the disk is full"));
    for (const CDrawnText& text : drawn) EXPECT_NE(text.rect.top, 10) << text.text;
    Engine().font->RecordDrawnTexts(nullptr);
}

// A save cleans up, under the lock, what dead writers left: a temporary whose writer has exited,
// and one of an earlier version (no writer in its name) once it is an hour old. A living writer's
// temporary, a fresh untagged one, folders, look-alikes and files outside the folder stay.
TEST_F(ChessGameTest, SaveRemovesOnlyDeadWritersTemporaries) {
    StartWith(std::make_unique<CScriptedPlayer>(Clocks(), 0, "Ann"),
              std::make_unique<CScriptedPlayer>(Clocks(), 1, "Bob"));
    namespace fs = std::filesystem;
    const fs::path saves = fs::path(SavesFile("x")).parent_path();
    fs::create_directories(saves / "Folder.saving");
    const pid_t exited = fork();
    if (exited == 0) _exit(0);
    ASSERT_GT(exited, 0);
    waitpid(exited, nullptr, 0);
    const std::string dead = std::to_string(exited);
    const std::string living = std::to_string(getppid());
    const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"Stale." + dead + "-1.saving", false, true},
        {"SavesList.csl." + dead + "-7.saving", false, true},
        {"Other." + living + "-3.saving", false, false},
        {"Other." + living + "-4.saving", true, false},
        {"Legacy.saving", true, true},
        {"SavesList.csl.saving", true, true},
        {"Fresh.saving", false, false},
        {"Kept", true, false},
        {"Kept.savingx", true, false},
        {".saving", true, false},
    };
    for (const Case& c : cases) {
        std::ofstream(saves / c.name, std::ios::binary) << "left";
        if (c.old) fs::last_write_time(saves / c.name, twoHoursAgo);
    }
    std::ofstream(fs::path(folder) / ("Outside." + dead + "-1.saving"), std::ios::binary) << "left";
    game->saveNameBox->text = "First";
    ASSERT_TRUE(game->SaveGame());
    for (const Case& c : cases) EXPECT_EQ(fs::exists(saves / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(saves / "Folder.saving"));
    EXPECT_TRUE(fs::exists(fs::path(folder) / ("Outside." + dead + "-1.saving")));
    EXPECT_EQ(Contents(SavesFile("SavesList.csl")), "First\r\n");
    fs::remove(fs::path(folder) / ("Outside." + dead + "-1.saving"));
}
