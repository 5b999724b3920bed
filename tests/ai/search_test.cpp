/*
 * Tests the computer player and its search against the board rules and a reference search. Helpers
 * turn a text or rule board into a search board and then a compact board, run the fast or the
 * reference search, and print targets and step paths as strings, so that results can be compared
 * as text. The ComputerPlayer fixture fixes the tick clock before each test, which makes deadlines
 * and the clock-seeded opening book repeatable. PlayOut then advances the clock twenty ticks per
 * frame until a started move completes. Agreement tests compare the compact board's targets,
 * check, mate and evaluation, and whole search results, with the reference on fixed and random
 * positions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "ai/compact_board.h"
#include "ai/computer_player.h"
#include "ai/evaluation.h"
#include "ai/search.h"
#include "core/tick.h"
#include "tests/reference/reference_search.h"
#include "tests/support/ai/search_positions.h"
#include "tests/support/players/clocks_fixture.h"
#include "tests/support/rules/board_fixture.h"

namespace {

// The tick the fixture sets. The default deadlines lie 900000 ticks after it, so time does not cut
// a search short, while kTestClock - 1 gives a deadline one tick before it.
constexpr uint32_t kTestClock = 1000;

CSearchBoard SearchBoardOf(const CBoard& board) {
    CSearchBoard copy;
    copy.CopyFrom(board);
    return copy;
}

CCompactBoard CompactOf(const CSearchBoard& board) {
    CCompactBoard compact;
    compact.Load(board);
    return compact;
}

// Chains text to rule board to search board to compact board. The parsed rule board is used only
// within this expression.
CCompactBoard CompactFromText(const char* text) { return CompactOf(SearchBoardOf(*BoardFromText(text))); }

// Runs the search under test, which takes the board in its constructor.
SearchResult Fast(const CSearchBoard& board, uint8_t colour, int depth, uint32_t deadline = kTestClock + 900000) {
    return CSearch(board, colour, depth, deadline).Run();
}

// Same arguments for the reference search, which takes the board in Run instead. Tests compare the
// two through DescribeResult.
SearchResult Literal(const CSearchBoard& board, uint8_t colour, int depth, uint32_t deadline = kTestClock + 900000) {
    return CReferenceSearch(colour, depth, deadline).Run(board);
}

// Prints each target as row * 8 + col followed by a space, the same format as the compact
// overload. A null list gives an empty string.
std::string Targets(const CTargetList* list) {
    std::string text;
    for (int i = 0; list && i < list->count; ++i)
        text += std::to_string(list->targets[i]->row * 8 + list->targets[i]->col) + " ";
    return text;
}

// Lists square indexes in the order the compact generator writes them, so string comparisons also
// check the order. GenerateTargets returns how many entries of the buffer it filled.
std::string Targets(const CCompactBoard& board, int square) {
    uint8_t targets[CCompactBoard::kMaxTargets];
    const int count = board.GenerateTargets(square, targets);
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(targets[i]) + " ";
    return text;
}

// Joins the step numbers with no separator. For example, steps 7 and 7 give "77".
std::string Path(const CMove& move) {
    std::string text;
    for (int i = 0; i < move.stepCount; ++i) text += std::to_string(move.steps[i]);
    return text;
}

// Plays the player's started move frame by frame; the number of MakeMove calls up to the one
// that reports completion, or -1.
int PlayOut(CComputerPlayer& player, CBoard& board) {
    // Call 1 is the first frame after the one that started the move. The clock advances 20 ticks
    // between calls so animation time passes, and after 499 calls without completion the result is
    // -1.
    for (int calls = 1; calls < 500; ++calls) {
        if (player.MakeMove(board, nullptr)) return calls;
        Tick::Advance(20);
    }
    return -1;
}

class ComputerPlayer : public FreshClocksTest {
protected:
    void SetUp() override {
        FreshClocksTest::SetUp();
        // Set after the base SetUp so that the fixed tick is what each test starts from.
        Tick::Set(kTestClock);
    }
};

// A board with every piece moved, so that no pawn double-steps unless a test says so.
std::unique_ptr<CBoard> MovedBoard(const char* text) {
    auto board = BoardFromText(text);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (CPiece* piece = board->PieceAt(r, c)) piece->hasNotMoved = false;
    return board;
}

}  // namespace

// Skills 1, 2 and 3 map to depths 2, 4 and 6. A new player is not moving and still has the opening
// pending.
TEST_F(ComputerPlayer, SkillSetsTheSearchDepth) {
    for (auto [skill, depth] : {std::pair{1, 2}, std::pair{2, 4}, std::pair{3, 6}}) {
        CComputerPlayer player(Clocks(), 0, 0, "Corvane", skill);
        EXPECT_EQ(player.depth, depth) << "skill " << skill;
        EXPECT_EQ(player.skill, skill);
        EXPECT_EQ(player.moving, 0);
        EXPECT_EQ(player.openingPending, 1);
    }
}

TEST_F(ComputerPlayer, FirstMovePlaysTheOpeningBookForEitherSide) {
    struct Case {
        uint8_t colour;
        int choice;
        int fromRow, fromCol;
        const char* path;
        int toRow, toCol;
    };
    // Each case is a colour, the book choice index, the from square, the step path and the
    // destination. Pawns step twice ("77" for White, "33" for Black), and a knight's path is its
    // single jump index.
    const Case cases[] = {
        {0, 0, 6, 3, "77", 4, 3}, {0, 1, 6, 4, "77", 4, 4}, {0, 2, 7, 6, "7", 5, 7},
        {1, 0, 1, 3, "33", 3, 3}, {1, 1, 1, 4, "33", 3, 4}, {1, 2, 0, 6, "3", 2, 7},
    };
    for (const Case& c : cases) {
        // The book draws from the standard generator seeded with the clock: find a clock value
        // that draws this choice.
        uint32_t clock = kTestClock;
        // Tries clocks upward from kTestClock, reseeding each time and taking the first draw. The
        // loop stops at the first clock whose draw modulo 3 equals the wanted choice.
        for (;; ++clock) {
            std::srand(clock);
            if (std::rand() % 3 == c.choice) break;
        }
        Tick::Set(clock);
        CBoard board;
        board.SetUpPieces(1);
        CComputerPlayer player(Clocks(), c.colour, c.colour, "Book", 3);
        // The first call only starts the book move, so it returns false while moving becomes 1 and
        // the pending opening is cleared.
        EXPECT_FALSE(player.MakeMove(board, nullptr));
        EXPECT_EQ(player.moving, 1);
        EXPECT_EQ(player.openingPending, 0);
        EXPECT_EQ(player.move.fromRow, c.fromRow);
        EXPECT_EQ(player.move.fromCol, c.fromCol);
        EXPECT_EQ(Path(player.move), c.path);
        EXPECT_EQ(player.move.toRow, c.toRow);
        EXPECT_EQ(player.move.toCol, c.toCol);
        // Read before the walk, because the from square is empty afterwards.
        const int pieceType = board.PieceAt(c.fromRow, c.fromCol)->type;
        EXPECT_GT(PlayOut(player, board), 0);
        ASSERT_NE(board.PieceAt(c.toRow, c.toCol), nullptr) << "colour " << int(c.colour) << " choice " << c.choice;
        EXPECT_EQ(board.PieceAt(c.toRow, c.toCol)->type, pieceType);
        EXPECT_EQ(board.PieceAt(c.fromRow, c.fromCol), nullptr);
    }
}

// Every first move from the start is worth 0 at depth 2; the root keeps the first one in
// row-major order, with the real generated path.
TEST_F(ComputerPlayer, RestoredGameSearchesAndKeepsTheFirstOfEqualMoves) {
    struct Case {
        uint8_t colour;
        int fromRow, fromCol;
        const char* path;
        int toRow, toCol;
    };
    // White's first generated move is the a-pawn's double step from (6, 0). Black's is the knight
    // on (0, 1) with jump index 2 to (2, 2).
    for (const Case& c : {Case{0, 6, 0, "77", 4, 0}, Case{1, 0, 1, "2", 2, 2}}) {
        CBoard board;
        board.SetUpPieces(1);
        CComputerPlayer player(Clocks(), c.colour, c.colour, "Initiate", 1);
        // Clearing the pending opening skips the book, so MakeMove runs the search.
        player.openingPending = false;
        EXPECT_FALSE(player.MakeMove(board, nullptr));
        ASSERT_EQ(player.moving, 1);
        EXPECT_EQ(player.LastSearch().value, 0);
        EXPECT_EQ(player.move.fromRow, c.fromRow);
        EXPECT_EQ(player.move.fromCol, c.fromCol);
        // The selection the player shows matches the chosen move's start square.
        EXPECT_EQ(player.selRow, c.fromRow);
        EXPECT_EQ(player.selCol, c.fromCol);
        EXPECT_EQ(Path(player.move), c.path) << "a knight's step is its jump index";
        EXPECT_EQ(player.move.toRow, c.toRow);
        EXPECT_EQ(player.move.toCol, c.toCol);
    }
}

TEST_F(ComputerPlayer, ChosenMoveCompletesOnExactlyOneLaterFrame) {
    CBoard board;
    board.SetUpPieces(1);
    CComputerPlayer player(Clocks(), 0, 0, "Disciple", 2);
    player.openingPending = false;
    // The search frame leaves the move started but not finished, so player.move is already the
    // chosen one.
    EXPECT_FALSE(player.MakeMove(board, nullptr));  // the search runs on this frame
    const CMove chosen = player.move;
    const int calls = PlayOut(player, board);
    // At least two frames after the search frame are needed before the move reports completion.
    ASSERT_GT(calls, 1);
    EXPECT_EQ(player.moving, 0);
    EXPECT_EQ(board.PieceAt(chosen.fromRow, chosen.fromCol), nullptr);
    ASSERT_NE(board.PieceAt(chosen.toRow, chosen.toCol), nullptr);
    EXPECT_EQ(board.PieceAt(chosen.toRow, chosen.toCol)->colour, 0);
}

// White's king has no safe square and its pawn is blocked: the search records nothing, no move
// starts, and the next frame searches again.
TEST_F(ComputerPlayer, WithoutALegalMoveNothingStarts) {
    // The White king on (7, 0) is not in check, but the queen on (5, 1) covers (6, 0), (6, 1) and
    // (7, 1). The e-pawns block each other.
    auto board = MovedBoard(
        ".......k\n"
        "........\n"
        "........\n"
        "....p...\n"
        "....P...\n"
        ".q......\n"
        "........\n"
        "K.......\n");
    CComputerPlayer player(Clocks(), 0, 0, "Stuck", 2);
    player.openingPending = false;
    // Two frames show that a failed search leaves no state behind and simply runs again.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(player.MakeMove(*board, nullptr));
        EXPECT_EQ(player.moving, 0);
        EXPECT_FALSE(player.LastSearch().found);
        // With no move found, the value stays at the root's start value and only the root
        // SearchMax call is counted.
        EXPECT_EQ(player.LastSearch().value, kMaxStart);
        EXPECT_EQ(player.LastSearch().maxCalls, 1u);
    }
}

// A piece whose two generated moves end on the same square, to show which one the lookup keeps.
class CTwoPathPiece : public CPiece {
public:
    // The piece type is queen, but the move list comes only from GetMoves below.
    CTwoPathPiece() : CPiece(kQueen) {}
    std::unique_ptr<CMoveList> GetMoves(CBoard&) override {
        auto list = std::make_unique<CMoveList>();
        // Moves are added as 1 then 3, then 3 then 1, so "31" is the later of the two.
        for (int first : {1, 3}) {
            auto move = std::make_unique<CMove>();
            move->fromRow = 4;
            move->fromCol = 4;
            move->AddStep(first);
            move->AddStep(4 - first);  // 1 then 3, or 3 then 1: both reach (5, 5)
            move->ComputeDestination();
            list->Add(std::move(move));
        }
        return list;
    }
};

TEST_F(ComputerPlayer, LookupOfTheRealMoveKeepsTheLastMatch) {
    CBoard board;
    board.PutPiece(4, 4, std::make_unique<CTwoPathPiece>());
    CMove found;
    // Both generated moves end on (5, 5), and the one returned is the last added, path "31".
    ASSERT_TRUE(CComputerPlayer::FindGeneratedMove(board, 4, 4, 5, 5, found));
    EXPECT_EQ(Path(found), "31");
    EXPECT_FALSE(CComputerPlayer::FindGeneratedMove(board, 4, 4, 6, 6, found));
    EXPECT_FALSE(CComputerPlayer::FindGeneratedMove(board, 3, 3, 5, 5, found)) << "no piece there";
}

// Mate at the first reply: the minimising node has no legal reply and answers its start value,
// so the mate bonus reaches the root capped at 10000.
TEST(Search, MateInOneScoresTheMinimisingCap) {
    // Black's king on (0, 3) is walled in by its own pawns. The rook on (7, 7) mates by moving to
    // (0, 7).
    auto board = MovedBoard(
        "...k....\n"
        "..ppp...\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "K......R\n");
    const CSearchBoard search = SearchBoardOf(*board);
    for (int depth : {2, 4}) {
        const SearchResult result = Fast(search, 0, depth);
        // At depth 2 and depth 4 alike, the value is the minimising cap kMinStart.
        EXPECT_EQ(result.value, kMinStart) << "depth " << depth;
        // Only the first 16 characters are checked here, which name the move. The full description
        // must also match the reference.
        EXPECT_EQ(DescribeResult(result).substr(0, 16), "from 7,7 to 0,7 ") << "depth " << depth;
        EXPECT_EQ(DescribeResult(result), DescribeResult(Literal(search, 0, depth)));
    }
}

// Past the deadline every minimising node answers at once with its static value: one SearchMax
// call (the root) and one SearchMin call per legal first move, and still a move is recorded.
TEST(Search, PastTheDeadlineTheRootStillChoosesFromStaticValues) {
    CBoard board;
    board.SetUpPieces(1);
    const CSearchBoard search = SearchBoardOf(board);
    const uint32_t passed = kTestClock - 1;
    // A deadline one tick before kTestClock is passed to a depth-6 search.
    const SearchResult result = Fast(search, 0, 6, passed);
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.maxCalls, 1u);
    // 20 is the number of legal first moves from the starting position.
    EXPECT_EQ(result.minCalls, 20u);
    EXPECT_EQ(DescribeResult(result), DescribeResult(Literal(search, 0, 6, passed)));
}

TEST(Search, DeadlineIsNotTakenAsPassedAcrossTheClockWrap) {
    // Places the clock 1000 ticks before the 32-bit wrap, so that adding kSearchTimeLimitMs
    // overflows past zero.
    Tick::Set(0xFFFFFFFFu - 1000);
    const uint32_t deadline = Tick::Now() + kSearchTimeLimitMs;  // wraps past zero
    EXPECT_FALSE(DeadlinePassed(deadline));
    Tick::Set(deadline);
    EXPECT_FALSE(DeadlinePassed(deadline)) << "only a later tick is past it";
    Tick::Set(deadline + 1);
    EXPECT_TRUE(DeadlinePassed(deadline));
    // Puts the clock back for tests that run afterwards.
    Tick::Set(kTestClock);
}

TEST(Evaluation, MaterialCheckAndMate) {
    struct Case {
        const char* name;
        const char* board;
        int32_t white;
    };
    // Values are from White's side, and Black's evaluation is the negation. In the pawn cases,
    // White's pawn against Black's rook gives -400, and a check bonus is added only for the
    // diagonal.
    const Case cases[] = {
        {"start", "rnbkqbnr\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nRNBKQBNR\n", 0},
        {"queen up", "...k....\n........\n........\n........\n........\n........\n........\nQ..K....\n", 900},
        {"white gives check", "...k....\n........\n........\n...R....\n........\n........\n.....P..\n....K...\n", 650},
        {"black mated by two rooks", "R..k....\n.......R\n........\n........\n........\n........\n........\n....K...\n",
         1000 + kCheckBonus + kMateBonus},
        // A bare king with no safe square counts as mated without being in check.
        {"bare king stalemated", "k.......\n..Q.....\n........\n........\n........\n........\n........\n....K...\n",
         900 + kMateBonus},
        {"pawn straight ahead gives no check",
         "........\n........\n....k...\n....P...\n........\n........\n.r......\nK.......\n", -400},
        {"pawn diagonally forward gives check",
         "........\n........\n....k...\n.....P..\n........\n........\n.r......\nK.......\n", -400 + kCheckBonus},
    };
    for (const Case& c : cases) {
        CCompactBoard board = CompactFromText(c.board);
        EXPECT_EQ(board.Evaluate(0), c.white) << c.name;
        EXPECT_EQ(board.Evaluate(1), -c.white) << c.name;
        CSearchBoard literal = SearchBoardOf(*BoardFromText(c.board));
        // The reference evaluation must give the same White value.
        EXPECT_EQ(CReferenceSearch(0, 2, 0).Evaluate(literal, 0), c.white) << c.name;
    }
}

// Black has no king, so its king square is (0, 0), empty or not; a pawn's forward steps onto an
// empty square count as targets there.
TEST(SearchBoard, ColourWithoutKingIsTestedOnSquareZero) {
    struct Case {
        const char* name;
        const char* board;
        bool pawnUnmoved;
        bool attacked;
    };
    // Each case is a name, a board, whether the pawn on (2, 0) is unmoved, and whether (0, 0)
    // counts as attacked. A rook on the column attacks through empty squares but not through a
    // knight. A White piece on (0, 0) blocks the attack, while a Black one can be taken. A pawn
    // counts only through its forward steps onto empty squares, and through the double step only
    // while it is unmoved.
    const Case cases[] = {
        {"rook on the column", "........\n........\n........\n........\n........\nR.......\n........\n...K....\n",
         false, true},
        {"rook blocked", "........\nn.......\n........\n........\n........\nR.......\n........\n...K....\n", false,
         false},
        {"white piece on the square",
         "N.......\n........\n........\n........\n........\nR.......\n........\n...K....\n", false, false},
        {"black piece on the square",
         "n.......\n........\n........\n........\n........\nR.......\n........\n...K....\n", false, true},
        {"pawn single step", "........\nP.......\n........\n........\n........\n........\n........\n...K....\n", false,
         true},
        {"pawn diagonal onto empty", "........\n.P......\n........\n........\n........\n........\n........\n...K....\n",
         false, false},
        {"unmoved pawn double step", "........\n........\nP.......\n........\n........\n........\n........\n...K....\n",
         true, true},
        {"moved pawn two away", "........\n........\nP.......\n........\n........\n........\n........\n...K....\n",
         false, false},
    };
    for (const Case& c : cases) {
        auto board = MovedBoard(c.board);
        // MovedBoard cleared every flag, so only the case's pawnUnmoved flag decides whether the
        // pawn on (2, 0) may double-step.
        if (CPiece* pawn = board->PieceAt(2, 0); pawn && pawn->type == kPawn) pawn->hasNotMoved = c.pawnUnmoved;
        const CSearchBoard search = SearchBoardOf(*board);
        EXPECT_EQ(CompactOf(search).IsInCheck(1), c.attacked) << c.name;
        EXPECT_EQ(CReferenceSearch(0, 2, 0).IsInCheck(1, search), c.attacked) << c.name;
    }
}

TEST(SearchBoard, PawnsKeepTheirUnmovedFlagInsideTheSearch) {
    // The pawn on (6, 0) keeps its unmoved flag because BoardFromText is used without MovedBoard.
    auto board = BoardFromText("...k....\n........\n........\n........\n........\n........\nP.......\n...K....\n");
    CCompactBoard compact = CompactOf(SearchBoardOf(*board));
    // A single step from square 48 to square 40. The targets afterwards, 32 and 24, show the flag
    // survived the Make.
    compact.Make(6 * 8, 5 * 8);
    EXPECT_EQ(Targets(compact, 5 * 8), "24 32 ") << "a second double step, to row 3";
}

TEST(SearchBoard, MakeAndUnmakeRestoreEveryByteAndBitboard) {
    for (const SearchPosition& position : LoadSearchPositions(SearchPositionsFile())) {
        CCompactBoard board = CompactOf(SearchBoardOf(*position.board));
        // A full snapshot before any move. Every Make/Unmake pair must return the board to these
        // exact bytes.
        const CCompactBoard before = board;
        for (int from = 0; from < 64; ++from) {
            uint8_t targets[CCompactBoard::kMaxTargets];
            const int count = board.GenerateTargets(from, targets);
            for (int i = 0; i < count; ++i) {
                const uint8_t captured = board.Make(from, targets[i]);
                board.Unmake(from, targets[i], captured);
                // Compares the whole object byte for byte, bitboards included, after each move
                // from every square.
                ASSERT_EQ(std::memcmp(&board, &before, sizeof board), 0)
                    << position.name << " " << from << "-" << int(targets[i]);
            }
        }
    }
}

TEST(SearchBoard, AgreesWithTheLiteralDefinitionsOnRandomPositions) {
    // A fixed seed makes the 400 random positions repeatable.
    std::mt19937 random(20240611);
    const CReferenceSearch literal(0, 2, 0);
    for (int n = 0; n < 400; ++n) {
        CSearchBoard search = RandomSearchBoard(random);
        CCompactBoard compact = CompactOf(search);
        for (int s = 0; s < 64; ++s) {
            // Every square is checked, empty ones included, so both generators must agree on empty
            // squares too.
            auto list = literal.GenerateTargets(search.squares[s], s / 8, s % 8, search);
            ASSERT_EQ(Targets(compact, s), Targets(list.get())) << "position " << n << " square " << s;
        }
        for (uint8_t colour : {0, 1}) {
            ASSERT_EQ(compact.IsInCheck(colour), literal.IsInCheck(colour, search)) << "position " << n;
            ASSERT_EQ(compact.IsMated(colour), literal.IsMated(colour, search)) << "position " << n;
            ASSERT_EQ(compact.Evaluate(colour), literal.Evaluate(search, colour)) << "position " << n;
        }
    }
}

// A quick sample; the search-agreement tests search more random positions, deeper.
TEST(Search, AgreesWithTheLiteralSearchOnRandomPositionsAtShallowDepths) {
    // A fixed seed makes the 40 positions repeatable. Each one is searched for both colours at
    // depths 1 and 2.
    std::mt19937 random(77);
    for (int n = 0; n < 40; ++n) {
        const CSearchBoard search = RandomSearchBoard(random);
        for (uint8_t colour : {0, 1}) {
            for (int depth = 1; depth <= 2; ++depth) {
                ASSERT_EQ(DescribeResult(Fast(search, colour, depth)), DescribeResult(Literal(search, colour, depth)))
                    << "position " << n << " colour " << int(colour) << " depth " << depth;
            }
        }
    }
}
