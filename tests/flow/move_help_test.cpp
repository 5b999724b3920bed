// Move help in the headless game: the marks the board scene draws (read from the graphics device's
// record of sprites, by picture) and the words the game writes (from the font's record), over
// positions that show each piece's moves; undo over each kind of move, checked against the game's
// own save; the H key and the settings file; each finished game's moves kept as PGN.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/paths.h"
#include "core/tick.h"
#include "gui/gui_input_box.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "saves/pgn.h"
#include "screens/screen_ids.h"
#include "tests/support/app/game_flow_fixture.h"
#include "tests/support/rules/board_fixture.h"

namespace fs = std::filesystem;

namespace {

using Squares = std::set<std::pair<int, int>>;

constexpr const char* kDungeonMarks[3] = {"Graphics\\Game\\Dungeon Last Move.bmp",
                                          "Graphics\\Game\\Dungeon Destination.bmp",
                                          "Graphics\\Game\\Dungeon Check.bmp"};
enum MarkIndex { kLastMoveIndex, kDestinationIndex, kCheckIndex };

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MoveHelp : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        run.game.assist = true;
        Graphics().RecordDrawnSprites(&sprites);
        Engine().font->RecordDrawnTexts(&texts);
    }
    void TearDown() override {
        if (window && window->Engine()) {
            Graphics().RecordDrawnSprites(nullptr);
            Engine().font->RecordDrawnTexts(nullptr);
        }
        GameFlowTest::TearDown();
    }

    // Two people on the Dungeon, the panel's board: White (player one) moves first.
    void StartTwoPlayerGame() {
        Click(kTwoPlayerBanner);
        ASSERT_EQ(Manager().CurrentId(), kScreenTwoPlayerSetup);
        ClickPanel(kPlayButtonLeft + 60, 215);
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
        NextFrame();
    }

    // One frame, recorded afresh.
    void RecordFrame() {
        sprites.clear();
        texts.clear();
        NextFrame();
    }

    // The squares whose tiles the mark's picture was drawn on in the last recorded frame.
    Squares MarkedSquares(MarkIndex mark) {
        Squares marked;
        const CBoard& board = *RunningGame().board;
        for (const CDrawnSprite& sprite : sprites) {
            if (sprite.picture != kDungeonMarks[mark]) continue;
            bool found = false;
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col)
                    if (board.squares[row][col].x == sprite.left && board.squares[row][col].y == sprite.top) {
                        marked.insert({row, col});
                        found = true;
                    }
            EXPECT_TRUE(found) << "a mark off every tile at " << sprite.left << ", " << sprite.top;
        }
        return marked;
    }

    bool Wrote(const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&](const CDrawnText& drawn) { return drawn.text == text; });
    }
    // The text as drawn in its colour: the last of its draws (a dark shadow goes first).
    const CDrawnText* Written(const std::string& text) {
        const CDrawnText* found = nullptr;
        for (const CDrawnText& drawn : texts) {
            if (drawn.text == text) found = &drawn;
        }
        if (found) {
            EXPECT_NE(found->color, 0xFF000000u) << text << " is drawn after its shadow";
        }
        return found;
    }

    // Move help's words lie clear of the turn or win text and of the Save box and buttons.
    void ExpectClearOfTheGamesOwnTexts(const CDrawnText& help) {
        const auto overlaps = [&](const CRect& other) {
            return help.rect.left < other.right && other.left < help.rect.right && help.rect.top < other.bottom &&
                   other.top < help.rect.bottom;
        };
        const CChessGame& game = RunningGame();
        const CRect controls[] = {
            {game.saveNameBox->left, game.saveNameBox->top, game.saveNameBox->right, game.saveNameBox->bottom},
            {game.saveButton->left, game.saveButton->top, game.saveButton->right, game.saveButton->bottom},
            {game.leaveButton->left, game.leaveButton->top, game.leaveButton->right, game.leaveButton->bottom},
        };
        for (const CRect& control : controls) EXPECT_FALSE(overlaps(control)) << help.text << " covers a control";
        for (const CDrawnText& drawn : texts) {
            if (drawn.text.ends_with("'s Turn") || drawn.text.ends_with(" WINS!")) {
                EXPECT_FALSE(overlaps(drawn.rect)) << help.text << " covers " << drawn.text;
            }
        }
    }

    // A move by two clicks, waited for until its walk is over and the next side may move.
    void PlayByClicks(int fromRow, int fromCol, int toRow, int toCol) {
        const uint8_t mover = TurnColour();
        ClickSquare(fromRow, fromCol);
        ClickSquare(toRow, toCol);
        ASSERT_TRUE(RunUntil([&] { return TurnColour() != mover && !PlayerOfColour(mover).moving; }))
            << "the move from " << fromRow << "," << fromCol << " to " << toRow << "," << toCol << " was not played";
        NextFrame();
    }

    // A move by clicks whose walk is under way when this returns.
    void StartWalk(int fromRow, int fromCol, int toRow, int toCol) {
        const uint8_t mover = TurnColour();
        ClickSquare(fromRow, fromCol);
        const CTilePoint centre = TileCentre(RunningGame().board->squares[toRow][toCol].Tile());
        HoldMouse(centre.x, centre.y);
        NextFrame();
        ReleaseMouse();
        ASSERT_TRUE(RunUntil([&] { return PlayerOfColour(mover).moving; }, 3));
    }

    // What the game's Save writes for the position now, under `name`.
    std::string SavedBytes(const std::string& name) {
        RunningGame().saveNameBox->text = name;
        EXPECT_TRUE(RunningGame().SaveGame()) << name;
        return Contents(Paths::Resolve("Saves\\" + name));
    }

    std::vector<fs::path> KeptRecords() {
        std::vector<fs::path> records;
        const fs::path games = Paths::Resolve("Games");
        if (!fs::is_directory(games)) return records;
        for (const auto& entry : fs::directory_iterator(games)) records.push_back(entry.path());
        return records;
    }

    std::vector<CDrawnSprite> sprites;
    std::vector<CDrawnText> texts;
};

// The start of a game, and positions where each kind of piece has moves worth showing. White is to
// move in each; rows as the board fixture reads them, row 0 (Black's back row) first.
constexpr const char* kStart =
    "rnbkqbnr\n"
    "pppppppp\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "PPPPPPPP\n"
    "RNBKQBNR\n";
constexpr const char* kCastling =
    "...k....\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "R..K...R\n";
constexpr const char* kPromotion =
    ".r.k....\n"
    "P.......\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "...K....\n";
// Black's pawn has just come two squares to (3, 2), passing (2, 2), where any piece that lands
// takes it.
constexpr const char* kPassedSquare =
    "...k....\n"
    "........\n"
    "........\n"
    "..p.....\n"
    ".N......\n"
    "........\n"
    "........\n"
    "...K....\n";
constexpr const char* kPinnedRook =
    "...k....\n"
    "........\n"
    "........\n"
    "...r....\n"
    "........\n"
    "........\n"
    "...R....\n"
    "...K....\n";
constexpr const char* kRookChecks =
    "...k....\n"
    "........\n"
    "........\n"
    "...r....\n"
    "........\n"
    "........\n"
    "........\n"
    "...K.N..\n";

struct MarksCase {
    const char* name;
    const char* position;
    int selectRow, selectCol;  // -1: nothing selected
    Squares destinations;
    bool check;
};

}  // namespace

TEST_F(MoveHelp, MarksTheSelectedPiecesLegalSquaresAndTheKingInCheck) {
    const MarksCase cases[] = {
        {"nothing selected", kStart, -1, -1, {}, false},
        {"knight", kStart, 7, 1, {{5, 0}, {5, 2}}, false},
        {"pawn's first move, one or two squares", kStart, 6, 4, {{5, 4}, {4, 4}}, false},
        {"king castling either way", kCastling, 7, 3, {{7, 1}, {7, 2}, {7, 4}, {7, 5}, {6, 2}, {6, 3}, {6, 4}}, false},
        {"pawn promoting straight on or by capture", kPromotion, 1, 0, {{0, 0}, {0, 1}}, false},
        {"knight landing where a pawn passed",
         kPassedSquare,
         4,
         1,
         {{2, 0}, {2, 2}, {6, 0}, {6, 2}, {3, 3}, {5, 3}},
         false},
        {"rook pinned to its king", kPinnedRook, 6, 3, {{5, 3}, {4, 3}, {3, 3}}, false},
        {"king in check, unselected", kRookChecks, -1, -1, {}, true},
        {"king in check leaves the rook's column", kRookChecks, 7, 3, {{7, 2}, {7, 4}, {6, 2}, {6, 4}}, true},
        {"knight in check may only block", kRookChecks, 7, 5, {{6, 3}}, true},
    };
    StartTwoPlayerGame();
    for (const bool on : {true, false}) {
        run.game.assist = on;
        for (const MarksCase& c : cases) {
            const std::string label = std::string(c.name) + (on ? "" : ", move help off");
            SetPosition(c.position, 0);
            CBoard& board = *RunningGame().board;
            if (c.position == kPassedSquare) {
                board.PieceAt(3, 2)->hasNotMoved = false;
                board.enPassantRow = 3;
                board.enPassantCol = 2;
            }
            if (c.selectRow >= 0) ClickSquare(c.selectRow, c.selectCol);
            RecordFrame();
            EXPECT_EQ(MarkedSquares(kDestinationIndex), on ? c.destinations : Squares{}) << label;
            EXPECT_EQ(MarkedSquares(kCheckIndex), (on && c.check ? Squares{{7, 3}} : Squares{})) << label;
            EXPECT_EQ(MarkedSquares(kLastMoveIndex), Squares{}) << label << ": no move made since";
            EXPECT_EQ(Wrote("Check"), on && c.check) << label;
            if (const CDrawnText* check = Written("Check")) ExpectClearOfTheGamesOwnTexts(*check);
            EXPECT_FALSE(Wrote("You play White") || Wrote("You play Black")) << label << ": two people play";
            EXPECT_EQ(TurnColour(), 0) << label << ": a selection plays no move";
        }
    }
}

TEST_F(MoveHelp, MarksTheLastMovesSquaresUntilTheNextMoveStarts) {
    StartTwoPlayerGame();
    RecordFrame();
    EXPECT_EQ(MarkedSquares(kLastMoveIndex), Squares{}) << "no move yet";
    PlayByClicks(6, 4, 4, 4);
    RecordFrame();
    EXPECT_EQ(MarkedSquares(kLastMoveIndex), (Squares{{6, 4}, {4, 4}}));
    PlayByClicks(0, 1, 2, 2);
    RecordFrame();
    EXPECT_EQ(MarkedSquares(kLastMoveIndex), (Squares{{0, 1}, {2, 2}}));
    // While a piece walks, nothing is marked: its marks come when it arrives.
    StartWalk(6, 3, 4, 3);
    RecordFrame();
    ASSERT_TRUE(PlayerOfColour(0).moving);
    EXPECT_EQ(MarkedSquares(kLastMoveIndex), Squares{});
    EXPECT_EQ(MarkedSquares(kDestinationIndex), Squares{});
}

TEST_F(MoveHelp, MarksAreDrawnOverTheTilesAndUnderThePieces) {
    StartTwoPlayerGame();
    ClickSquare(7, 1);
    RecordFrame();
    const auto index = [&](const std::string& picture) {
        for (size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i].picture == picture) return static_cast<long>(i);
        return -1L;
    };
    const long mark = index(kDungeonMarks[kDestinationIndex]);
    ASSERT_GE(mark, 0);
    EXPECT_LT(index("Graphics\\Game\\Moon Rock Tile.bmp"), mark);
    EXPECT_GT(index("Graphics\\Game\\White Pawn.bmp"), mark);
}

TEST_F(MoveHelp, ARefusedClickSaysWhyForTwoSeconds) {
    struct Case {
        const char* name;
        const char* position;
        int fromRow, fromCol, toRow, toCol;
        const char* told;
    };
    const Case cases[] = {
        {"a square the piece never reaches", kStart, 7, 1, 4, 1, "A knight cannot move there"},
        {"a pinned rook stepping aside", kPinnedRook, 6, 3, 6, 0, "That move would leave your king in check"},
        {"the king onto an attacked square", kRookChecks, 7, 3, 6, 3, "Your king would be in check there"},
        {"a move that leaves the check", kRookChecks, 7, 5, 5, 4, "Your king is in check: that move does not save it"},
    };
    StartTwoPlayerGame();
    for (const Case& c : cases) {
        SetPosition(c.position, 0);
        ClickSquare(c.fromRow, c.fromCol);
        ClickSquare(c.toRow, c.toCol);
        RecordFrame();
        const CDrawnText* told = Written(c.told);
        ASSERT_NE(told, nullptr) << c.name;
        EXPECT_EQ(told->rect, (CRect{350, 530, 775, 556})) << c.name << ": above the Save box and buttons";
        ExpectClearOfTheGamesOwnTexts(*told);
        EXPECT_EQ(TurnColour(), 0) << c.name << ": no move was played";
        EXPECT_FALSE(PlayerOfColour(0).moving) << c.name;
        StepAfter(1800);
        texts.clear();
        NextFrame();
        EXPECT_TRUE(Wrote(c.told)) << c.name << ": still there before two seconds";
        StepAfter(300);
        texts.clear();
        NextFrame();
        EXPECT_FALSE(Wrote(c.told)) << c.name << ": gone after two seconds";
    }
    run.game.assist = false;
    SetPosition(kStart, 0);
    ClickSquare(7, 1);
    ClickSquare(4, 1);
    RecordFrame();
    EXPECT_FALSE(Wrote("A knight cannot move there")) << "without move help";
}

TEST_F(MoveHelp, AgainstTheComputerThePersonsColourIsShownAboveTheTurn) {
    OpenFreePlayAndChoose(-1, kSkillButtonLefts[0]);
    ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
    RecordFrame();
    const uint8_t colour = Human().colour;
    const CDrawnText* told = Written(colour == 0 ? "You play White" : "You play Black");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->rect, (CRect{25, 530, 185, 556}));
    ExpectClearOfTheGamesOwnTexts(*told);
    run.game.assist = false;
    RecordFrame();
    EXPECT_FALSE(Wrote("You play White") || Wrote("You play Black"));
}

// Undo takes the game back to the position before the move: the game saved then and the game
// saved after undoing are the same bytes, and what a save does not hold (the passed square, the
// side to move, the record) is back too.
TEST_F(MoveHelp, UndoRestoresEveryKindOfMoveByteForByte) {
    struct Step {
        int fromRow, fromCol, toRow, toCol;
    };
    struct Case {
        const char* name;
        const char* position;  // null: the game's start
        std::vector<Step> moves;
        uint8_t promoteKey;  // 0: no promotion
        int undos;
        std::pair<int, int> taken{-1, -1};  // a square emptied by the last move other than its start
    };
    const Case cases[] = {
        {"a capture", kPinnedRook, {{6, 3, 3, 3}}, 0, 1},
        {"castling", kCastling, {{7, 3, 7, 5}}, 0, 1},
        {"a pawn's double step", nullptr, {{6, 4, 4, 4}}, 0, 1},
        {"a capture on the passed square, then the double step",
         nullptr,
         {{6, 4, 4, 4}, {1, 2, 3, 2}, {7, 1, 5, 2}, {0, 1, 2, 0}, {5, 2, 3, 3}, {1, 5, 3, 5}, {3, 3, 2, 5}},
         0,
         2,
         {3, 5}},
        {"a promotion to a rook", kPromotion, {{1, 0, 0, 0}}, kKey2, 1},
        {"two moves, taken back one by one", nullptr, {{6, 4, 4, 4}, {1, 3, 3, 3}}, 0, 2},
    };
    StartTwoPlayerGame();
    int saves = 0;
    for (const Case& c : cases) {
        if (c.position) SetPosition(c.position, 0);
        else SetPosition(kStart, 0);
        std::vector<std::string> before;
        std::vector<std::pair<int, int>> passed;
        for (const Step& step : c.moves) {
            before.push_back(SavedBytes("Game" + std::to_string(saves++)));
            passed.push_back({RunningGame().board->enPassantRow, RunningGame().board->enPassantCol});
            PlayByClicks(step.fromRow, step.fromCol, step.toRow, step.toCol);
            ASSERT_FALSE(HasFatalFailure()) << c.name;
        }
        if (c.promoteKey) {
            ASSERT_TRUE(RunningGame().CheckPromotion()) << c.name;
            TapKeys({c.promoteKey});
            ASSERT_FALSE(RunningGame().CheckPromotion()) << c.name;
            ASSERT_EQ(RunningGame().board->PieceAt(0, 0)->type, kRook) << c.name;
        }
        if (c.taken.first >= 0) {
            ASSERT_EQ(RunningGame().board->PieceAt(c.taken.first, c.taken.second), nullptr) << c.name;
        }
        const size_t recorded = RunningGame().moveRecord.size();
        for (int undo = 1; undo <= c.undos; ++undo) {
            if (undo % 2) TapKeys({kKeyLeftControl, kKeyZ});
            else TapKeys({kKeyBackspace});
            const size_t at = c.moves.size() - undo;
            EXPECT_EQ(SavedBytes("Game" + std::to_string(saves++)), before[at]) << c.name << ", undo " << undo;
            EXPECT_EQ(std::make_pair(RunningGame().board->enPassantRow, RunningGame().board->enPassantCol), passed[at])
                << c.name << ", undo " << undo;
            EXPECT_EQ(RunningGame().moveRecord.size(), recorded - undo) << c.name;
            EXPECT_EQ(TurnColour(), at % 2 == 0 ? 0 : 1) << c.name;
        }
    }
    // After undoing, play goes on from the restored position.
    SetPosition(kStart, 0);
    PlayByClicks(6, 4, 4, 4);
    TapKeys({kKeyBackspace});
    PlayByClicks(6, 3, 4, 3);
    EXPECT_EQ(RunningGame().board->PieceAt(6, 4)->type, kPawn);
    EXPECT_EQ(RunningGame().board->PieceAt(4, 3)->type, kPawn);
}

// Played with the person on each side in turn: the colours are drawn when a game starts, so games
// are started until both have come up.
TEST_F(MoveHelp, UndoAgainstTheComputerTakesBackItsReplyAndThePersonsMove) {
    bool tried[2] = {false, false};
    for (int game = 0; game < 20 && !(tried[0] && tried[1]); ++game) {
        OpenFreePlayAndChoose(-1, kSkillButtonLefts[0]);
        ASSERT_EQ(Manager().CurrentId(), kScreenMatch);
        const uint8_t person = Human().colour;
        CPlayer& computer = PlayerOfColour(person == 0 ? 1 : 0);
        const std::string label = person == 0 ? "playing White" : "playing Black";
        tried[person] = true;
        ASSERT_TRUE(RunUntil([&] { return TurnColour() == person && !computer.moving; }, 2000));
        NextFrame();
        // Black's person meets the computer's book move first; it stays, as nothing of theirs
        // comes before it.
        const size_t before = RunningGame().moveRecord.size();
        ASSERT_EQ(before, person == 0 ? 0u : 1u) << label;
        const std::string start = SavedBytes("Before");
        const bool openingBefore = computer.openingPending;
        EXPECT_EQ(openingBefore, person == 0) << label << ": the book move is still to come only for White's person";
        PlayLegalMoveByClicks();
        ASSERT_TRUE(RunUntil([&] { return TurnColour() == person && !computer.moving; }, 2000));
        NextFrame();
        ASSERT_EQ(RunningGame().moveRecord.size(), before + 2) << label;
        EXPECT_FALSE(computer.openingPending) << label;
        TapKeys({kKeyLeftControl, kKeyZ});
        EXPECT_EQ(SavedBytes("After"), start) << label;
        EXPECT_EQ(computer.openingPending, openingBefore) << label << ": the computer's book state is back";
        EXPECT_EQ(TurnColour(), person) << label;
        EXPECT_EQ(RunningGame().moveRecord.size(), before) << label;
        // Nothing more of the person's to take back: the computer's book move is never taken back
        // alone (the computer would only move again).
        TapKeys({kKeyLeftControl, kKeyZ});
        EXPECT_EQ(SavedBytes("Again"), start) << label;
        Leave();
        StepAfter(300);  // a banner takes a click every 300 ms
    }
    EXPECT_TRUE(tried[0] && tried[1]) << "twenty games gave the person the same colour";
}

TEST_F(MoveHelp, UndoIsRefusedWhereItWouldBreakTheGame) {
    StartTwoPlayerGame();
    const auto undoChangesNothing = [&](const char* label) {
        const std::string text = BoardToText(*RunningGame().board);
        const size_t recorded = RunningGame().moveRecord.size();
        TapKeys({kKeyBackspace});
        EXPECT_EQ(BoardToText(*RunningGame().board), text) << label;
        EXPECT_EQ(RunningGame().moveRecord.size(), recorded) << label;
    };
    undoChangesNothing("before any move");
    // While a piece walks.
    StartWalk(6, 3, 4, 3);
    HoldKey(kKeyBackspace);
    NextFrame();
    ReleaseKey(kKeyBackspace);
    ASSERT_TRUE(RunUntil([&] { return TurnColour() == 1 && !PlayerOfColour(0).moving; }));
    ASSERT_NE(RunningGame().board->PieceAt(4, 3), nullptr);
    EXPECT_EQ(RunningGame().board->PieceAt(4, 3)->type, kPawn) << "the walk finished and stayed";
    // With move help off.
    run.game.assist = false;
    undoChangesNothing("move help off");
    run.game.assist = true;
    // While the promotion waits for its piece.
    SetPosition(kPromotion, 0);
    PlayByClicks(1, 0, 0, 0);
    ASSERT_TRUE(RunningGame().CheckPromotion());
    undoChangesNothing("promotion waiting");
    TapKeys({kKey1});
    // Once the game is won.
    SetMateInOneFor(0);
    MateByClicks(0);
    undoChangesNothing("game won");
    // While the Save box has the keyboard, Backspace is the box's.
    SetPosition(kStart, 0);
    PlayByClicks(6, 4, 4, 4);
    CGuiInputBox& box = *RunningGame().saveNameBox;
    Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    ASSERT_TRUE(box.focused);
    undoChangesNothing("typing a save's name");
    Leave();

    // In a tournament game.
    StartTournament(kSkillButtonLefts[0]);
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
    const uint8_t person = Human().colour;
    ASSERT_TRUE(RunUntil([&] { return TurnColour() == person && !PlayerOfColour(1 - person).moving; }, 2000));
    NextFrame();
    PlayLegalMoveByClicks();
    ASSERT_TRUE(RunUntil([&] { return TurnColour() == person && !PlayerOfColour(1 - person).moving; }, 2000));
    NextFrame();
    undoChangesNothing("tournament game");
}

TEST_F(MoveHelp, HSwitchesItAndKeepsTheChoiceButNotWhileTyping) {
    run.game.assist = false;
    StartTwoPlayerGame();
    const fs::path settings = Paths::Resolve("Settings.txt");
    TapKeys({kKeyH});
    EXPECT_TRUE(run.game.assist);
    RecordFrame();
    EXPECT_TRUE(Wrote("Move help on (H to switch off)"));
    EXPECT_NE(Contents(settings).find("move-help = on"), std::string::npos) << Contents(settings);
    ClickSquare(7, 1);
    RecordFrame();
    EXPECT_EQ(MarkedSquares(kDestinationIndex), (Squares{{5, 0}, {5, 2}}));
    TapKeys({kKeyH});
    EXPECT_FALSE(run.game.assist);
    EXPECT_NE(Contents(settings).find("move-help = off"), std::string::npos) << Contents(settings);
    RecordFrame();
    EXPECT_EQ(MarkedSquares(kDestinationIndex), Squares{});
    EXPECT_TRUE(Wrote("Move help off (H to switch on)"));
    StepAfter(2000);
    RecordFrame();
    std::vector<std::string> written;
    for (const CDrawnText& drawn : texts) written.push_back(drawn.text);
    EXPECT_EQ(written, (std::vector<std::string>{"Save", PlayerOfColour(0).name + "'s Turn"}))
        << "two seconds on, only the game's own texts";

    CGuiInputBox& box = *RunningGame().saveNameBox;
    Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    ASSERT_TRUE(box.focused);
    TapKeys({kKeyH});
    EXPECT_FALSE(run.game.assist) << "H went to the Save box";
}

TEST_F(MoveHelp, ALeftGameAndAWonGameKeepTheirMovesAsPgn) {
    StartTwoPlayerGame();
    PlayByClicks(6, 4, 4, 4);
    PlayByClicks(1, 3, 3, 3);
    PlayByClicks(4, 4, 3, 3);
    const std::string white = PlayerOfColour(0).name, black = PlayerOfColour(1).name;
    const std::string position = BoardToText(*RunningGame().board);
    Leave();
    std::vector<fs::path> records = KeptRecords();
    ASSERT_EQ(records.size(), 1u);
    const std::string name = records[0].filename().string();
    EXPECT_TRUE(name.ends_with(" " + white + " - " + black + ".pgn")) << name;
    const PgnRead read = ReadPgnFile(records[0]);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.game->result, "*");
    EXPECT_EQ(read.game->white, white);
    EXPECT_EQ(read.game->moves.size(), 3u);
    CBoard replayed;
    PlaceSavedPieces(read.position, replayed);
    EXPECT_EQ(BoardToText(replayed), position);
    fs::remove(records[0]);

    // A won game is kept as it is won, from the position it was set up in, and only once.
    StartTwoPlayerGame();
    SetMateInOneFor(0);
    MateByClicks(0);
    NextFrame();
    records = KeptRecords();
    ASSERT_EQ(records.size(), 1u);
    const PgnRead won = ReadPgnFile(records[0]);
    ASSERT_TRUE(won) << won.error;
    EXPECT_EQ(won.game->result, "1-0");
    EXPECT_FALSE(won.game->startFen.empty());
    EXPECT_NE(Contents(records[0]).find("[SetUp \"1\"]"), std::string::npos);
    Leave();
    EXPECT_EQ(KeptRecords().size(), 1u);

    // Without move help nothing is kept.
    fs::remove_all(Paths::Resolve("Games"));
    run.game.assist = false;
    StartTwoPlayerGame();
    PlayByClicks(6, 4, 4, 4);
    Leave();
    EXPECT_TRUE(KeptRecords().empty());
}
