// FEN lines read for saved games and written from them: the mapping of rows and columns to ranks
// and files, the first-move flags an import gives, the refusals, and the round trip.
#include "saves/fen.h"

#include <gtest/gtest.h>

#include "rules/board.h"
#include "rules/perft.h"

namespace {

// The standard starting line, used both as input and as the expected output.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Reads a line and converts it. A refused line fails the test and yields a default SavedGame, so
// the later assertions still run, against an empty game.
SavedGame Imported(const std::string& fen) {
    const FenRead read = ReadFen(fen);
    EXPECT_TRUE(read) << fen << ": " << read.error;
    return read ? SavedGameFromFen(*read.position, {"Ann", kPlayerHuman}, {"Zoun", kPlayerInitiate}, 2) : SavedGame{};
}

// Returns the first saved piece on the square, or null if none stands there.
const SavedPiece* PieceOn(const SavedGame& game, int row, int col) {
    for (const SavedPiece& piece : game.pieces) {
        if (piece.row == row && piece.col == col) return &piece;
    }
    return nullptr;
}

}  // namespace

// The FEN start must match SetUpPieces(1) square for square, with every piece flagged as not yet
// moved. The king from e1 therefore lands on column 3, since files run from column 7 for a down to
// column 0 for h.
TEST(Fen, TheStandardStartIsTheGamesOwnStartingPosition) {
    const SavedGame game = Imported(kStart);
    CBoard board;
    board.SetUpPieces(1);
    int pieces = 0;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const CPiece* expected = board.PieceAt(row, col);
            const SavedPiece* imported = PieceOn(game, row, col);
            ASSERT_EQ(expected != nullptr, imported != nullptr) << row << "," << col;
            if (!expected) continue;
            ++pieces;
            EXPECT_EQ(imported->type, expected->type) << row << "," << col;
            EXPECT_EQ(imported->colour, expected->colour) << row << "," << col;
            EXPECT_EQ(imported->hasNotMoved, 1) << row << "," << col;
        }
    }
    EXPECT_EQ(pieces, 32);
    // 'w' becomes turn 0.
    EXPECT_EQ(game.turn, 0);
    EXPECT_EQ(WriteFen(game), kStart);
}

TEST(Fen, SquaresMapRowsToRanksAndColumnsToFiles) {
    // One piece on each corner and the kings: a8 is row 0 column 7, h1 row 7 column 0.
    const SavedGame game = Imported("n6b/8/8/8/8/8/8/B3K1kN b - - 0 1");
    struct Case {
        int row, col, type, colour;
        const char* square;
    };
    // Rank 8 is row 0 and rank 1 is row 7, and a file's column is 7 minus its index, so e1 is (7,
    // 3) and g1 is (7, 1). Uppercase letters give colour 0.
    const Case cases[] = {
        {0, 7, kKnight, 1, "a8"}, {0, 0, kBishop, 1, "h8"}, {7, 7, kBishop, 0, "a1"},
        {7, 0, kKnight, 0, "h1"}, {7, 3, kKing, 0, "e1"},   {7, 1, kKing, 1, "g1"},
    };
    for (const Case& c : cases) {
        const SavedPiece* piece = PieceOn(game, c.row, c.col);
        ASSERT_NE(piece, nullptr) << c.square;
        EXPECT_EQ(piece->type, c.type) << c.square;
        EXPECT_EQ(piece->colour, c.colour) << c.square;
    }
    // 'b' becomes turn 1.
    EXPECT_EQ(game.turn, 1);
}

TEST(Fen, FirstMoveFlagsFollowTheStartingSquaresAndTheCastlingField) {
    // Pieces on their starting squares keep the first-move flag and others lose it; for a king or
    // a rook the castling field decides instead. Here K keeps the flag for the h1 rook and q for
    // the a8 rook, while the a1 and h8 rooks lose it although they stand on their home squares.
    const SavedGame game = Imported("r3k2r/1p4p1/8/8/1P6/8/P2N3P/R3KB1R w Kq - 0 1");
    struct Case {
        const char* square;
        int row, col;
        uint8_t hasNotMoved;
    };
    const Case cases[] = {
        {"e1 king, White may castle", 7, 3, 1},
        {"h1 rook, K given", 7, 0, 1},
        {"a1 rook, Q not given", 7, 7, 0},
        {"e8 king, Black may castle", 0, 3, 1},
        {"a8 rook, q given", 0, 7, 1},
        {"h8 rook, k not given", 0, 0, 0},
        {"a2 pawn, on its starting row", 6, 7, 1},
        {"b4 pawn, advanced", 4, 6, 0},
        {"b7 pawn, on its starting row", 1, 6, 1},
        {"f1 bishop, its starting square", 7, 2, 1},
        {"d2 knight, off its starting square", 6, 4, 0},
    };
    for (const Case& c : cases) {
        const SavedPiece* piece = PieceOn(game, c.row, c.col);
        ASSERT_NE(piece, nullptr) << c.square;
        EXPECT_EQ(piece->hasNotMoved, c.hasNotMoved) << c.square;
    }
    // Without castling rights a king on its square counts as moved.
    const SavedGame bare = Imported("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const SavedPiece* king = PieceOn(bare, 7, 3);
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->hasNotMoved, 0);
}

TEST(Fen, PositionsComeBackAsTheyWent) {
    // Placement, side and castling come back; en passant is dropped and the counters restart.
    struct Case {
        const char* in;
        const char* out;
    };
    // The castling letters are written back in the order KQkq, whatever order they were read in.
    const Case cases[] = {
        {kStart, kStart},
        {"r3k2r/8/8/8/8/8/8/R3K2R b Kk - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R b Kk - 0 1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w Qq - 0 1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w qkQK - 12 40", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
        {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1"},
        // A bishop in the middle with an enemy piece on each of its four capture lines.
        {"4k3/1p5n/8/8/4B3/8/2r3q1/4K3 w - - 0 1", "4k3/1p5n/8/8/4B3/8/2r3q1/4K3 w - - 0 1"},
        {"4k3/6P1/8/2b5/8/R7/5N2/4K3 b - - 0 1", "4k3/6P1/8/2b5/8/R7/5N2/4K3 b - - 0 1"},
        {"7k/8/8/8/8/8/8/K7 w - - 0 1", "7k/8/8/8/8/8/8/K7 w - - 0 1"},
        {"1k6/8/8/8/8/8/8/6K1 w - - 0 1", "1k6/8/8/8/8/8/8/6K1 w - - 0 1"},
    };
    for (const Case& c : cases) {
        const std::string written = WriteFen(Imported(c.in));
        EXPECT_EQ(written, c.out) << c.in;
        // Importing a written line and writing it again must give the same line.
        EXPECT_EQ(WriteFen(Imported(written)), written) << "second round of " << c.in;
    }
}

TEST(Fen, ABishopCapturesAlongAllFourOfItsLinesAfterTheImport) {
    // The white bishop on e4 sees an enemy piece at the end of each diagonal; the game's own move
    // generator must offer the four captures (a wrong file order would turn the lines around).
    const SavedGame game = Imported("4k3/1p5n/8/8/4B3/8/2r3q1/4K3 w - - 0 1");
    CBoard board;
    PlaceSavedPieces(game, board);
    // e4 is row 4, column 3.
    CPiece* bishop = board.PieceAt(4, 3);
    ASSERT_NE(bishop, nullptr);
    ASSERT_EQ(bishop->type, kBishop);
    const std::unique_ptr<CMoveList> moves = bishop->GetMoves(board);
    int captures = 0;
    for (int i = 0; i < moves->count; ++i) {
        const CMove& move = *moves->moves[i];
        const CPiece* target = board.PieceAt(move.toRow, move.toCol);
        // Colour 1 is Black; a move onto one of its pieces counts as a capture.
        if (target && target->colour == 1) ++captures;
    }
    EXPECT_EQ(captures, 4);
}

TEST(Fen, PerftFromAFenCountsLikeTheSameSavedPosition) {
    // The standard start has 20, 400 and 8902 leaves under these rules too.
    const SavedGame game = Imported(kStart);
    CBoard board;
    PlaceSavedPieces(game, board);
    // game.turn is 0 here, with White to move.
    EXPECT_EQ(Perft(board, game.turn, 1), 20u);
    EXPECT_EQ(Perft(board, game.turn, 3), 8902u);
    CBoard start;
    start.SetUpPieces(1);
    // At depth 4, too, both boards give the same count.
    EXPECT_EQ(Perft(board, 0, 4), Perft(start, 0, 4));
}

TEST(Fen, MalformedOrImpossibleLinesAreRefusedWithTheReason) {
    struct Case {
        const char* fen;
        const char* reason;
    };
    // Each case gives the exact message, so rewording a message in ReadFen breaks its case. The
    // field count is checked before the placement. A digit above 8 is reported as a bad piece
    // letter, while digits that add up past 8, as in 44p, give the square-count message. Ranks in
    // the messages count down from 8 at the first placement field, so the second field is rank 7.
    const Case cases[] = {
        {"", "a FEN line has 6 fields, this one 0"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "a FEN line has 6 fields, this one 4"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 x", "a FEN line has 6 fields, this one 7"},
        {"rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "rank 7 does not hold 8 squares"},
        {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "rank 7 does not hold 8 squares"},
        {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "'9' is no piece letter"},
        {"rnbqkbnr/pppppppp/44p/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "rank 6 does not hold 8 squares"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1", "the placement has 7 ranks, not 8"},
        {"rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "the placement has more than 8 ranks"},
        {"rnbqkbnr/pppppppp/8/8/8/3X4/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "'X' is no piece letter"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNP w - - 0 1", "a pawn stands on the first or last rank"},
        {"pnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", "a pawn stands on the first or last rank"},
        {"8/8/8/8/8/8/8/4K3 w - - 0 1", "Black has 0 kings, not 1"},
        {"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "White has 2 kings, not 1"},
        {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "the side to move is 'w' or 'b'"},
        {"4k3/8/8/8/8/8/8/4K3 w K - 0 1",
         "the castling right 'K' needs the king and that rook on their starting squares"},
        {"r3k2r/8/8/8/8/8/8/R2K3R w Q - 0 1",
         "the castling right 'Q' needs the king and that rook on their starting squares"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KK - 0 1", "the castling right 'K' is given twice"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w A - 0 1", "'A' is no castling right"},
        {"4k3/8/8/8/8/8/8/4K3 w - e4 0 1", "the en-passant field is '-' or a square on rank 3 or 6"},
        {"4k3/8/8/8/8/8/8/4K3 w - - -1 1", "the move counters are a number from 0 and a number from 1"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", "the move counters are a number from 0 and a number from 1"},
    };
    // read converts to false on refusal and then carries its reason in error.
    for (const Case& c : cases) {
        const FenRead read = ReadFen(c.fen);
        EXPECT_FALSE(read) << c.fen;
        EXPECT_EQ(read.error, c.reason) << c.fen;
    }
}

TEST(Fen, AnEnPassantSquareIsDroppedWithANote) {
    const FenRead read = ReadFen("4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 3");
    ASSERT_TRUE(read) << read.error;
    // The line is still accepted: the en-passant square only yields a note, and a line without one
    // leaves the note empty.
    EXPECT_EQ(read.note, "the en-passant square e6 is dropped: a saved game does not record the last move");
    const FenRead start = ReadFen(kStart);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start.note.empty());
}

// A file path or a bare word is not taken for a FEN line.
TEST(Fen, OnlyLinesWithAPlacementAndFieldsLookLikeFen) {
    EXPECT_TRUE(LooksLikeFen(kStart));
    EXPECT_FALSE(LooksLikeFen("tests/fixtures/white_in_check.sav"));
    EXPECT_FALSE(LooksLikeFen("a/b/c/d/e/f/g/h"));  // a path with seven slashes but no fields
    EXPECT_FALSE(LooksLikeFen("start"));
}
