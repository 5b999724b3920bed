#include <gtest/gtest.h>

#include "core/tick.h"
#include "players/player.h"
#include "tests/support/players/clocks_fixture.h"
#include "tests/support/rules/board_fixture.h"

namespace {

class CTestPlayer : public CPlayer {
public:
    CTestPlayer(CAnimationClocks& clocks, uint8_t playerColour)
        : CPlayer(clocks, playerColour, playerColour, "tester") {}
    bool MakeMove(CBoard&, CMouse*) override { return false; }

    void Start(const CMove& m) {
        move.CopyFrom(m);
        moving = true;
    }
};

// Every test starts with stopped clocks (a fresh run's) and a fixed, non-zero time.
class MoveExecution : public FreshClocksTest {
protected:
    void SetUp() override {
        FreshClocksTest::SetUp();
        Tick::Set(100000);
    }

    // Calls AdvanceMove every `frameMs` until it reports completion; returns the number of calls.
    static int PlayOut(CTestPlayer& player, CBoard& board, uint32_t frameMs = 10) {
        for (int calls = 1; calls < 1000; ++calls) {
            if (player.AdvanceMove(player.move, board)) return calls;
            Tick::Advance(frameMs);
        }
        return -1;
    }

    static CMove FirstMoveTo(CBoard& board, int fromRow, int fromCol, int toRow, int toCol) {
        auto list = board.PieceAt(fromRow, fromCol)->GetMoves(board);
        for (int i = 0; i < list->count; ++i)
            if (list->moves[i]->toRow == toRow && list->moves[i]->toCol == toCol) return *list->moves[i];
        ADD_FAILURE() << "no move " << fromRow << "," << fromCol << " -> " << toRow << "," << toCol;
        return CMove{};
    }
};

}  // namespace

TEST_F(MoveExecution, NothingHappensWhileNotMoving) {
    CBoard board;
    board.SetUpPieces(1);
    CTestPlayer player(Clocks(), 0);
    player.move = CMove{0, 6, 0, 1, {7}, 5, 0};
    EXPECT_FALSE(player.AdvanceMove(player.move, board));
    EXPECT_EQ(player.curRow, -1);
    EXPECT_EQ(board.PieceAt(6, 0)->hasNotMoved, 1);
    EXPECT_EQ(player.move.fromRow, 6);
}

TEST_F(MoveExecution, QueenWalksThreeStepsAndReportsOnTheLast) {
    auto board = BoardFromText("........\n........\n........\n........\n........\n........\n........\n....Q...\n");
    CPiece* queen = board->PieceAt(7, 4);
    CTestPlayer player(Clocks(), 0);
    player.Start(FirstMoveTo(*board, 7, 4, 4, 4));
    ASSERT_EQ(player.move.stepCount, 3);

    int arrivedSteps = 0;
    bool done = false;
    for (int call = 0; call < 200 && !done; ++call) {
        done = player.AdvanceMove(player.move, *board);
        if (!done && player.currentStep == CPlayer::kStepArrived) ++arrivedSteps;
        if (!done) Tick::Advance(5);
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(arrivedSteps, 2);  // the third arrival is the completing call
    EXPECT_EQ(board->PieceAt(4, 4), queen);
    EXPECT_EQ(board->PieceAt(7, 4), nullptr);
    EXPECT_EQ(player.move.fromRow, 4);
    EXPECT_EQ(player.move.fromCol, 4);
    EXPECT_EQ(queen->x, board->squares[4][4].x + 12);
    EXPECT_EQ(queen->y, board->squares[4][4].y - 54);
    EXPECT_EQ(queen->hasNotMoved, 0);
    EXPECT_EQ(player.moving, 0);
    EXPECT_EQ(player.curRow, -1);
    EXPECT_EQ(player.stepIndex, 0);
    for (const auto& clock : Clocks().byCode) EXPECT_EQ(clock.startTick, 0u);
}

TEST_F(MoveExecution, CaptureHappensOnlyOnArrival) {
    auto board = BoardFromText("...r....\n........\n........\n........\n...R....\n........\n........\n........\n");
    CPiece* target = board->PieceAt(0, 3);
    CTestPlayer player(Clocks(), 0);
    player.Start(FirstMoveTo(*board, 4, 3, 0, 3));
    // Until the fourth step arrives the enemy rook stays and the squares between stay empty.
    while (!player.AdvanceMove(player.move, *board)) {
        if (player.stepIndex < 3) {
            EXPECT_EQ(board->PieceAt(0, 3), target);
        }
        for (int r = 1; r < 4; ++r) {
            if (r != player.curRow) {
                EXPECT_EQ(board->PieceAt(r, 3), nullptr);
            }
        }
        Tick::Advance(7);
    }
    EXPECT_EQ(board->PieceAt(0, 3)->colour, 0);
    EXPECT_EQ(board->PieceAt(0, 3)->type, kRook);
}

TEST_F(MoveExecution, EachDirectionArrivesAfterItsTime) {
    // With 1 ms frames one step arrives on the first millisecond at which the sprite has passed
    // the next square's resting point: one unit per ms across, half a unit (truncated) up or down.
    // A column step is 23 units high, a row step 22, a diagonal 45 high or 92 across.
    struct Case {
        int code;
        uint32_t arrivalMs;
    };
    for (const Case& c :
         {Case{0, 92}, Case{1, 48}, Case{2, 93}, Case{3, 46}, Case{4, 92}, Case{5, 48}, Case{6, 93}, Case{7, 46}}) {
        auto board = BoardFromText("........\n........\n........\n...Q....\n........\n........\n........\n........\n");
        CTestPlayer player(Clocks(), 0);
        CMove m{0, 3, 3, 1, {c.code}, 0, 0};
        m.ComputeDestination();
        player.Start(m);
        const uint32_t start = Tick::Now();
        PlayOut(player, *board, 1);
        EXPECT_EQ(Tick::Since(start), c.arrivalMs) << "code " << c.code;
        EXPECT_NE(board->PieceAt(m.toRow, m.toCol), nullptr) << "code " << c.code;
    }
}

TEST_F(MoveExecution, SpriteFollowsElapsedTimeNotFrames) {
    auto board = BoardFromText("........\n........\n........\n...Q....\n........\n........\n........\n........\n");
    CPiece* queen = board->PieceAt(3, 3);
    const int startX = queen->x;
    const int startY = queen->y;
    CTestPlayer player(Clocks(), 0);
    player.Start(CMove{0, 3, 3, 1, {1}, 3, 4});
    player.AdvanceMove(player.move, *board);  // starts the clock
    Tick::Advance(15);
    player.AdvanceMove(player.move, *board);
    EXPECT_EQ(queen->x, startX + 15);
    EXPECT_EQ(queen->y, startY - 7);  // 7.5 truncated toward zero
    EXPECT_EQ(Clocks().byCode[1].startX, startX);
}

TEST_F(MoveExecution, StepTimeIsMeasuredAcrossTheTickWrap) {
    Tick::Set(0xFFFFFFF0u);
    auto board = BoardFromText("........\n........\n........\n...Q....\n........\n........\n........\n........\n");
    CTestPlayer player(Clocks(), 0);
    player.Start(CMove{0, 3, 3, 1, {3}, 4, 3});
    const uint32_t start = Tick::Now();
    PlayOut(player, *board, 1);
    EXPECT_EQ(Tick::Since(start), 46u);
}

TEST_F(MoveExecution, KnightJumpsAtOnceAndClearsTheTarget) {
    CBoard board;
    board.SetUpPieces(1);
    board.enPassantRow = 3;
    board.enPassantCol = 0;
    CPiece* knight = board.PieceAt(7, 1);
    CTestPlayer player(Clocks(), 0);
    player.Start(FirstMoveTo(board, 7, 1, 5, 2));
    EXPECT_TRUE(player.AdvanceMove(player.move, board));
    EXPECT_EQ(board.PieceAt(5, 2), knight);
    EXPECT_EQ(board.PieceAt(7, 1), nullptr);
    EXPECT_EQ(knight->x, board.squares[5][2].x + 12);
    EXPECT_EQ(board.enPassantRow, -1);
    EXPECT_EQ(board.enPassantCol, -1);
}

TEST_F(MoveExecution, CastlingMovesKingAndRookAtOnce) {
    struct Case {
        int kingTo;
        int rookFrom;
        int rookTo;
    };
    for (const Case& c : {Case{5, 7, 4}, Case{1, 0, 2}}) {
        auto board = BoardFromText("...k....\n........\n........\n........\n........\n........\n........\nR..K...R\n");
        CPiece* king = board->PieceAt(7, 3);
        CPiece* rook = board->PieceAt(7, c.rookFrom);
        CTestPlayer player(Clocks(), 0);
        player.Start(FirstMoveTo(*board, 7, 3, 7, c.kingTo));
        ASSERT_EQ(player.move.special, 1);
        EXPECT_TRUE(player.AdvanceMove(player.move, *board));
        EXPECT_EQ(board->PieceAt(7, c.kingTo), king);
        EXPECT_EQ(board->PieceAt(7, c.rookTo), rook);
        EXPECT_EQ(board->PieceAt(7, 3), nullptr);
        EXPECT_EQ(board->PieceAt(7, c.rookFrom), nullptr);
        EXPECT_EQ(rook->x, board->squares[7][c.rookTo].x + 12);
        EXPECT_EQ(king->hasNotMoved, 0);
        EXPECT_EQ(rook->hasNotMoved, 1);  // the rook keeps its flags
    }
}

TEST_F(MoveExecution, DoubleStepSetsTheTargetAndSingleStepKeepsIt) {
    CBoard board;
    board.SetUpPieces(1);
    CTestPlayer white(Clocks(), 0);
    white.Start(FirstMoveTo(board, 6, 4, 4, 4));
    PlayOut(white, board);
    EXPECT_EQ(board.enPassantRow, 4);
    EXPECT_EQ(board.enPassantCol, 4);
    CTestPlayer black(Clocks(), 1);
    black.Start(FirstMoveTo(board, 1, 0, 2, 0));
    PlayOut(black, board);
    EXPECT_EQ(board.enPassantRow, 4);
    EXPECT_EQ(board.enPassantCol, 4);
}

TEST_F(MoveExecution, EnemyEndingOnThePassedSquareTakesTheDoubleSteppedPawn) {
    // White's pawn has just stepped from (6, 4) to (4, 4), passing (5, 4). Each case has one
    // other piece that ends its move on (5, 4).
    struct Case {
        const char* who;
        const char* otherPiece;
        int fromRow, fromCol;
        bool takes;
    };
    const Case cases[] = {
        {"black rook", "r.......", 5, 0, true},
        {"white rook", ".......R", 5, 7, false},
        {"black knight (no path walked)", nullptr, 3, 3, true},
    };
    for (const Case& c : cases) {
        std::string text = "...k....\n........\n........\n";
        text += c.otherPiece ? "........\n....P...\n" : "...n....\n....P...\n";
        text += c.otherPiece ? c.otherPiece : "........";
        text += "\n........\n...K....\n";
        auto board = BoardFromText(text);
        board->PieceAt(4, 4)->hasNotMoved = false;
        board->enPassantRow = 4;
        board->enPassantCol = 4;
        CTestPlayer player(Clocks(), board->PieceAt(c.fromRow, c.fromCol)->colour);
        player.Start(FirstMoveTo(*board, c.fromRow, c.fromCol, 5, 4));
        // The pawn goes on the first call, before the mover has travelled.
        player.AdvanceMove(player.move, *board);
        EXPECT_EQ(board->PieceAt(4, 4) == nullptr, c.takes) << c.who;
        PlayOut(player, *board);
        EXPECT_EQ(board->PieceAt(4, 4) == nullptr, c.takes) << c.who;
        EXPECT_NE(board->PieceAt(5, 4), nullptr) << c.who;
        EXPECT_EQ(board->enPassantRow, -1) << c.who;  // a non-pawn move clears it either way
    }
}

TEST_F(MoveExecution, NonPawnMoveInBetweenSavesTheDoubleSteppedPawn) {
    auto board = BoardFromText(
        "...k....\n"
        "....p...\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "B.......\n"
        "...K....\n");
    CTestPlayer black(Clocks(), 1);
    black.Start(FirstMoveTo(*board, 1, 4, 3, 4));
    PlayOut(black, *board);
    ASSERT_EQ(board->enPassantRow, 3);
    ASSERT_EQ(board->enPassantCol, 4);

    CTestPlayer white(Clocks(), 0);
    white.Start(FirstMoveTo(*board, 7, 3, 7, 2));
    PlayOut(white, *board);
    EXPECT_EQ(board->enPassantRow, -1);

    black.Start(FirstMoveTo(*board, 0, 3, 0, 2));
    PlayOut(black, *board);
    white.Start(FirstMoveTo(*board, 6, 0, 2, 4));  // ends on the square the pawn passed over
    PlayOut(white, *board);
    ASSERT_NE(board->PieceAt(3, 4), nullptr);
    EXPECT_EQ(board->PieceAt(3, 4)->type, kPawn);
}
