// Games kept as PGN: the moves named in standard algebraic notation under this game's rules (with a
// comment where standard chess would not allow the move), the reader replaying them, what it
// refuses, and the round trip.
#include "saves/pgn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rules/pieces.h"
#include "saves/fen.h"
#include "tests/support/core/temp_folders.h"

namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A square's row and column as the FEN mapping has them: rank 8 is row 0, file h is column 0.
int Row(std::string_view square) { return '8' - square[1]; }
// Columns count from file h: 'h' - 'e' gives 3 and 'h' - 'a' gives 7. Rows count down from rank 8,
// so "e2" becomes row 6, column 3, and a8 is row 0, column 7, the square the promotion test looks
// for.
int Col(std::string_view square) { return 'h' - square[0]; }

// Moves written "e2-e4", a promotion as "a7-a8=N", separated by spaces.
std::vector<PgnMove> Moves(const std::string& text) {
    // The moves come out in the order the words are given, and that order is the order they are
    // played.
    std::vector<PgnMove> moves;
    std::istringstream words(text);
    // Any whitespace separates the words and a trailing space is harmless, which lets the
    // 80-column test build its moves by appending "g1-f3 g8-f6 f3-g1 f6-g8 " ten times.
    for (std::string word; words >> word;) {
        PgnMove move;
        // Only characters 0–1 and 3–4 are read, so the character between the squares is never
        // checked.
        move.move.fromRow = Row(word.substr(0, 2));
        move.move.fromCol = Col(word.substr(0, 2));
        move.move.toRow = Row(word.substr(3, 2));
        move.move.toCol = Col(word.substr(3, 2));
        // A seven-character word such as "a7-a8=N" carries a piece letter at index 6. Its index in
        // "KQRBN" becomes the promotion value, so K is 0, Q 1, R 2, B 3 and N 4. Shorter words
        // leave `promotion` at PgnMove's default, which the "promotion without its piece" cases
        // rely on.
        if (word.size() == 7) move.promotion = static_cast<int32_t>(std::string("KQRBN").find(word[6]));
        moves.push_back(move);
    }
    // No board is consulted here, so illegal or off-board moves can be built for the writer to
    // refuse.
    return moves;
}

// The game carries only a start position and moves; every tag, the result included, keeps
// PgnGame's defaults.
PgnGame GameFrom(const std::string& fen, const std::string& moves) {
    PgnGame game;
    // The standard start is left as an empty startFen, which is why the writer emits no FEN tag
    // for it.
    game.startFen = fen == kStart ? "" : fen;
    game.moves = Moves(moves);
    return game;
}

// The written moves and comments without the tags and the result, lines joined by spaces.
std::string Movetext(const PgnWrite& written) {
    // The first blank line ends the tag section, so everything after the "\n\n" is movetext and
    // the result.
    std::string text = written.text.substr(written.text.find("\n\n") + 2);
    // Wrapped lines are joined with spaces so each expected string can be compared as one line.
    for (char& c : text)
        if (c == '\n') c = ' ';
    // The search for a space starts at size() - 2, before the trailing newline-turned-space, so it
    // finds the space before the result and cuts off both. For example, "1. e3 * " has size 8;
    // rfind(' ', 6) finds index 5, leaving "1. e3".
    return text.substr(0, text.rfind(' ', text.size() - 2));
}

// This compares the board the reader reached after replaying every move, not the FEN it started
// from.
std::string FinalFen(const PgnRead& read) { return WriteFen(read.position); }

}  // namespace

// Each kind of piece, captures, disambiguation, castling, promotion, the capture of a
// double-stepped pawn on the square it passed, check and mate, as the writer names them; the text
// read back gives the same moves.
TEST(Pgn, WritesMovesInStandardAlgebraicNotation) {
    // The `fen` field is the start position, `moves` uses the "e2-e4" form and `written` is the
    // expected movetext without its result.
    struct Case {
        const char* what;
        const char* fen;
        const char* moves;
        const char* written;
    };
    const Case cases[] = {
        {"pawn step", kStart, "e2-e3", "1. e3"},
        {"pawn double step", kStart, "d2-d4 d7-d5", "1. d4 d5"},
        {"knight", kStart, "g1-f3 b8-c6", "1. Nf3 Nc6"},
        {"bishop", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", "c1-f4", "1. Bf4"},
        {"rook", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1-a7", "1. Ra7"},
        {"queen", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1-d5", "1. Qd5"},
        {"king", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1-d2", "1. Kd2"},
        {"Black first, numbered from the FEN", "4k3/8/8/8/8/8/8/4K3 b - - 0 7", "e8-d7 e1-e2", "7... Kd7 8. Ke2"},
        {"piece captures", "4k3/8/8/3p4/8/2N5/8/4K3 w - - 0 1", "c3-d5", "1. Nxd5"},
        {"pawn captures", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4-d5", "1. exd5"},
        {"by file", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1-d2", "1. Nbd2"},
        {"by rank", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1-a3", "1. R1a3"},
        {"by file and rank", "8/7k/8/8/8/Q7/8/Q1Q4K w - - 0 1", "a1-b2", "1. Qa1b2"},
        {"not needed when the other piece may not go", "4k3/8/8/8/8/8/8/1N1K1N1r w - - 0 1", "b1-d2", "1. Nd2"},
        {"castling king's side", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1-g1", "1. O-O"},
        {"castling queen's side", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1-c1", "1. O-O-O"},
        {"Black castles", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8-g8", "1... O-O"},
        {"Black castles long", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8-c8", "1... O-O-O"},
        {"castling out of check", "4k3/8/8/8/8/8/4r3/4K2R w K - 0 1", "e1-g1",
         "1. O-O {castles out of check, which standard chess does not allow}"},
        {"castling across an attacked square", "4k3/8/8/8/8/8/5r2/4K2R w K - 0 1", "e1-g1",
         "1. O-O {castles across the attacked square f1, which standard chess does not allow}"},
        {"castling out of check and across", "4kr2/8/8/8/1b6/8/8/4K2R w K - 0 1", "e1-g1",
         "1. O-O {castles out of check and across the attacked square f1, which standard chess does not allow}"},
        {"long castling across d1", "3rk3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1-c1",
         "1. O-O-O {castles across the attacked square d1, which standard chess does not allow}"},
        {"an attacked b1 is no matter", "1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1-c1", "1. O-O-O"},
        {"the comment is followed by Black's number", "4k3/8/8/8/8/8/4r3/4K2R w K - 0 1", "e1-g1 e8-d8",
         "1. O-O {castles out of check, which standard chess does not allow} 1... Kd8"},
        {"promotion to a queen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7-a8=Q", "1. a8=Q+"},
        {"promotion to a rook", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7-a8=R", "1. a8=R+"},
        {"promotion to a bishop", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7-a8=B", "1. a8=B"},
        {"promotion to a knight", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7-a8=N", "1. a8=N"},
        {"promotion taking", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7-b8=N", "1. axb8=N"},
        {"Black promotes", "4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2-a1=Q", "1... a1=Q+"},
        {"a knight takes the pawn that passed", "4k3/8/8/8/8/8/4P3/3nK3 w - - 0 1", "e2-e4 d1-e3",
         "1. e4 Nxe3 {takes the pawn on e4 on the square it passed, which standard en passant allows a pawn alone}"},
        {"a pawn takes the pawn that passed, and the one standing there", "4k3/3p4/8/2p5/3PP3/8/8/4K3 b - - 0 1",
         "d7-d5 e4-d5 c5-d4",
         "1... d5 2. exd5 cxd4 {also takes the pawn on d5 on the square it passed, which standard en passant would "
         "not allow here}"},
        {"check", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1-a8", "1. Ra8+"},
        {"mate", "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1-a8", "1. Ra8#"},
        {"a bare king that cannot move has lost", "7k/8/8/6Q1/8/8/8/4K3 w - - 0 1", "g5-g6",
         "1. Qg6# {Black cannot move and is not in check: a loss here, stalemate and a draw in standard chess}"},
    };
    // Each case writes, compares the notation, then reads the text back and expects the same
    // moves. This shows that the comments about this game's rules do not stop the reader from
    // replaying the record.
    for (const Case& c : cases) {
        const PgnGame game = GameFrom(c.fen, c.moves);
        const PgnWrite written = WritePgn(game);
        // ASSERT ends the whole test at the first case the writer refuses, since every later check
        // would need its text.
        ASSERT_TRUE(written) << c.what << ": " << written.error;
        EXPECT_EQ(Movetext(written), c.written) << c.what;
        const PgnRead read = ReadPgn(written.text);
        ASSERT_TRUE(read) << c.what << ": " << read.error << "\n" << written.text;
        EXPECT_EQ(read.game->moves, game.moves) << c.what;
    }
}

TEST(Pgn, PassedSquareCapturesTakeThePawnFromTheBoard) {
    // `fen` is the board after the moves. It shows the pawn that made the double step gone even
    // when the capturer landed on the square it passed.
    struct Case {
        const char* what;
        const char* pgn;
        const char* fen;  // after the moves
    };
    // The last case checks that the passed square stays capturable after pawn single steps, but
    // not once a non-pawn has moved: there the knight on e3 takes nothing and the pawn stays on
    // e4.
    const Case cases[] = {
        {"a knight", "[FEN \"4k3/8/8/8/8/8/4P3/3nK3 w - - 0 1\"]\n1. e4 Nxe3 *", "4k3/8/8/8/8/4n3/8/4K3 w - - 0 1"},
        {"a pawn, with the pawn it steps onto",
         "[FEN \"4k3/3p4/8/2p5/3PP3/8/8/4K3 b - - 0 1\"]\n1... d5 2. exd5 cxd4 *", "4k3/8/8/8/3p4/8/8/4K3 w - - 0 1"},
        {"the king", "[FEN \"8/8/8/8/5k2/8/4P3/K7 w - - 0 1\"]\n1. e4 Kxe3 *", "8/8/8/8/8/4k3/8/K7 w - - 0 1"},
        {"after the FEN's own double step", "[FEN \"4k3/8/8/8/4P3/8/8/3nK3 b - e3 0 1\"]\n1... Nxe3 *",
         "4k3/8/8/8/8/4n3/8/4K3 w - - 0 1"},
        {"after pawns' single steps in between", "[FEN \"4k3/7p/8/8/6n1/8/4P2P/4K3 w - - 0 1\"]\n1. e4 h6 2. h3 Nxe3 *",
         "4k3/8/7p/8/8/4n2P/8/4K3 w - - 0 1"},
        {"not after another piece has moved", "[FEN \"4k3/8/8/8/6n1/8/4P3/4K3 w - - 0 1\"]\n1. e4 Kd7 2. Kd1 Ne3+ *",
         "8/3k4/8/8/4P3/4n3/8/3K4 w - - 0 1"},
    };
    // Only the final position is checked; reading must succeed for every case.
    for (const Case& c : cases) {
        const PgnRead read = ReadPgn(c.pgn);
        ASSERT_TRUE(read) << c.what << ": " << read.error;
        EXPECT_EQ(FinalFen(read), c.fen) << c.what;
    }
}

TEST(Pgn, WritesTheTagsThenTheMovesWrappedAt80Columns) {
    PgnGame game;
    // The quotes here must come out escaped as \" and the backslash in the Black name as \\, as
    // expectedTags shows.
    game.event = "Club \"night\"";
    game.site = "Corvane";
    game.date = "2026.12.13";
    game.round = "3";
    game.white = "Ann";
    game.black = "C:\\Initiate";
    game.result = "1-0";
    // Tags beyond the record's own are written after Result, in the order given.
    game.otherTags = {{"Board", "Dungeon"}};
    // The knights go out and back: 40 moves of 3 or 4 characters and their numbers.
    std::string moves;
    // Each round of four moves returns both knights home, so after 40 moves the final FEN equals
    // kStart.
    for (int i = 0; i < 10; ++i) moves += "g1-f3 g8-f6 f3-g1 f6-g8 ";
    game.moves = Moves(moves);
    const PgnWrite written = WritePgn(game);
    ASSERT_TRUE(written) << written.error;
    // The tags come in a fixed order, Event, Site, Date, Round, White, Black, Result, then the
    // others, and are closed by a blank line.
    const std::string expectedTags =
        "[Event \"Club \\\"night\\\"\"]\n"
        "[Site \"Corvane\"]\n"
        "[Date \"2026.12.13\"]\n"
        "[Round \"3\"]\n"
        "[White \"Ann\"]\n"
        "[Black \"C:\\\\Initiate\"]\n"
        "[Result \"1-0\"]\n"
        "[Board \"Dungeon\"]\n"
        "\n";
    // ASSERT so the substr below starts exactly where the movetext begins.
    ASSERT_EQ(written.text.substr(0, expectedTags.size()), expectedTags);
    // No line exceeds 80 columns. A move number may end a line apart from its move, as "8." does,
    // and the result follows the last move on the same line.
    EXPECT_EQ(written.text.substr(expectedTags.size()),
              "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. Nf3 Nf6 8.\n"
              "Ng1 Ng8 9. Nf3 Nf6 10. Ng1 Ng8 11. Nf3 Nf6 12. Ng1 Ng8 13. Nf3 Nf6 14. Ng1 Ng8\n"
              "15. Nf3 Nf6 16. Ng1 Ng8 17. Nf3 Nf6 18. Ng1 Ng8 19. Nf3 Nf6 20. Ng1 Ng8 1-0\n");
    // Reading back must undo both escapes and restore the extra tag.
    const PgnRead read = ReadPgn(written.text);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.game->event, game.event);
    EXPECT_EQ(read.game->black, game.black);
    EXPECT_EQ(read.game->otherTags, game.otherTags);
    EXPECT_EQ(read.game->result, "1-0");
    EXPECT_EQ(FinalFen(read), kStart);
}

// With a FEN start, the move numbers continue from the FEN's full-move field: 12 here gives "12.
// O-O-O".
TEST(Pgn, AStartPositionIsWrittenAsSetUpAndFen) {
    PgnGame game = GameFrom("4k3/8/8/8/8/8/8/R3K3 w Q - 0 12", "e1-c1");
    const PgnWrite written = WritePgn(game);
    ASSERT_TRUE(written) << written.error;
    // SetUp "1" and FEN follow directly after Result, before the blank line.
    EXPECT_NE(
        written.text.find("[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 12\"]\n\n12. O-O-O *\n"),
        std::string::npos)
        << written.text;
    // Even with no moves, the standard start writes neither tag.
    EXPECT_EQ(WritePgn(GameFrom(kStart, "")).text.find("FEN"), std::string::npos);
}

TEST(Pgn, ReadsWhatOtherProgramsWrite) {
    struct Case {
        const char* what;
        const char* pgn;
        const char* fen;  // after the moves
    };
    // Every expected FEN ends in "- 0 1" whatever moves came before.
    const Case cases[] = {
        {"no tags, numbers glued to the moves", "1.e4 e5 2.Nf3 *",
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1"},
        {"CR LF lines, a byte order mark, tabs",
         "\xEF\xBB\xBF[Event \"x\"]\r\n[Result \"*\"]\r\n\r\n1.\te4\r\ne5\t*\r\n",
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1"},
        {"comments of both kinds, Black's number repeated",
         "{opening}\n1. e4 {best by test\n} 1... e5 ; the rest of the line\n2. Nf3 *",
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1"},
        {"check marks are not held against the position", "1. e4+ e5# 2. Qh5 *",
         "rnbqkbnr/pppp1ppp/8/4p2Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 0 1"},
        {"a capture mark on a move that takes nothing", "1. Nxf3 *",
         "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 0 1"},
        {"more disambiguation than needed", "1. Ng1f3 *", "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 0 1"},
        {"a lone number before the result", "1. e4 e5 2. *",
         "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1"},
        {"no moves", "[Result \"0-1\"]\n\n0-1", kStart},
        {"SetUp 0 without a FEN", "[SetUp \"0\"]\n*", kStart},
        {"a FEN without SetUp, castling both ways", "[FEN \"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\"]\n1. O-O O-O-O *",
         "2kr3r/8/8/8/8/8/8/R4RK1 w - - 0 1"},
    };
    // Success alone is not enough: the final position proves each move was replayed as the other
    // program meant.
    for (const Case& c : cases) {
        const PgnRead read = ReadPgn(c.pgn);
        ASSERT_TRUE(read) << c.what << ": " << read.error;
        EXPECT_EQ(FinalFen(read), c.fen) << c.what;
    }
}

TEST(Pgn, ReadsPromotionsAsTheChosenPiece) {
    // Each SAN promotion is paired with the piece constant the reader must store.
    for (const auto& [san, type] : {std::pair{"a8=Q", kQueen}, std::pair{"a8=R", kRook}, std::pair{"a8=B", kBishop},
                                    std::pair{"a8=N", kKnight}}) {
        // The FEN puts a lone white pawn on a7 with White to move, so each SAN is the only move
        // needed.
        const PgnRead read = ReadPgn(std::string("[FEN \"4k3/P7/8/8/8/8/8/4K3 w - - 0 1\"]\n1. ") + san + " *");
        ASSERT_TRUE(read) << san << ": " << read.error;
        ASSERT_EQ(read.game->moves.size(), 1u);
        // The reader stores the chosen piece in the move's promotion field.
        EXPECT_EQ(read.game->moves[0].promotion, type) << san;
        bool found = false;
        // a8 is row 0, column 7 under the Row and Col mapping, so the promoted piece must stand
        // there.
        for (const SavedPiece& piece : read.position.pieces)
            found |= piece.row == 0 && piece.col == 7 && piece.type == type;
        EXPECT_TRUE(found) << san << ": no such piece on a8";
    }
}

TEST(Pgn, RefusesWhatItCannotReplayWithTheReason) {
    // Knights on b1 and f1 can both reach d2, making a bare "Nd2" ambiguous.
    constexpr const char* kTwoKnights = "[FEN \"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1\"]\n";
    // A white pawn on a7 can promote on its next move.
    constexpr const char* kPromoting = "[FEN \"4k3/P7/8/8/8/8/8/4K3 w - - 0 1\"]\n";
    struct Case {
        const char* what;
        std::string pgn;
        const char* error;
    };
    // Each expected error is a leading or inner fragment of the message, since only containment is
    // checked below.
    const Case cases[] = {
        {"empty", " \n{just a comment}\n", "the text holds no game"},
        {"a tag not closed", "[Event \"x\"\n1. e4 *", "line 1: the tag Event is not closed with ]"},
        {"a tag value not closed", "[Event \"x]\n1. e4 *", "line 1: the value of the tag Event holds a control"},
        {"a tag without quotes", "[Event x]\n*", "line 1: the tag Event needs a value in double quotes"},
        {"a tag name with a dash", "[Ev-ent \"x\"]\n*", "line 1: the tag name \"Ev-ent\" is not a letter"},
        {"a tag given twice", "[White \"a\"]\n[White \"b\"]\n*", "line 2: the tag White is given twice"},
        {"an unknown escape", "[Event \"a\\n\"]\n*", "line 1: the value of the tag Event escapes only"},
        {"a tag among the moves", "1. e4 [Event \"x\"] *", "line 1: a tag among the moves"},
        {"a Result tag that is no result", "[Result \"2-0\"]\n*", "line 1: the result \"2-0\" is none of"},
        {"a draw", "1. e4 1/2-1/2", "this game has no draws"},
        {"a Result tag that disagrees", "[Result \"1-0\"]\n1. e4 0-1", "the Result tag says 1-0, the moves end in 0-1"},
        {"SetUp 1 without a FEN", "[SetUp \"1\"]\n*", "asks for a FEN tag"},
        {"a FEN the game cannot start from", "[Event \"x\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n*",
         "line 2: the FEN tag cannot start a game: White has 0 kings"},
        {"a FEN with the side not to move in check", "[FEN \"4k3/8/8/8/8/8/4R3/4K3 w - - 0 1\"]\n*",
         "the FEN tag's position has Black in check with White to move"},
        {"a FEN en-passant square no double step explains", "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - e3 0 1\"]\n*",
         "en-passant square e3 follows no double step of a white pawn"},
        {"a word that is no move", "1. e4 Zf6 *", "move 1 (Black): \"Zf6\" is not a move"},
        {"a pawn move with a file but no capture", "1. ed4 *", "move 1 (White): \"ed4\" is not a move"},
        {"an illegal move, with its number", "1. e4 e5 2. Nf6 *", "move 2 (White): Nf6 is not legal here"},
        {"an illegal Black move", "1. e4 Ke7 *", "move 1 (Black): Ke7 is not legal here"},
        {"a move into check", "[FEN \"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1\"]\n1. Kd2 *",
         "move 1 (White): Kd2 is not legal"},
        {"castling through a piece", "1. O-O *", "move 1 (White): O-O is not legal here"},
        {"an ambiguous move", std::string(kTwoKnights) + "1. Nd2 *", "move 1 (White): Nd2 is ambiguous here (from "},
        {"a promotion without its piece", std::string(kPromoting) + "1. a8 *",
         "move 1 (White): a8 needs the piece the pawn becomes"},
        {"a promotion to a king", std::string(kPromoting) + "1. a8=K *", "move 1 (White): \"a8=K\" is not a move"},
        {"a promotion that reaches no last rank", "1. e4=Q *", "move 1 (White): e4=Q is not legal here"},
        {"a move after mate", "[FEN \"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1\"]\n1. Ra8# Kh8 *",
         "move 1 (Black): Black has lost; no move follows"},
        {"a move number out of order", "1. e4 e5 3. Nf3 *",
         "line 1: the move number \"3\" stands where move 2 (White)"},
        {"a variation", "1. e4 (1. d4) e5 *", "line 1: variations ( ... ) are not read"},
        {"an annotation glyph", "1. e4 $1 e5 *", "line 1: annotation glyphs such as \"$1\" are not read"},
        {"an annotation mark", "1. e4! e5 *", "move 1 (White): \"e4!\" carries an annotation"},
        {"a comment not closed", "1. e4\n{forever *", "line 2: a comment { is not closed"},
        {"a missing result", "1. e4 e5", "the moves end without a result"},
        {"a missing result after tags", "[Event \"x\"]\n", "the moves end without a result"},
        {"garbage after the result", "1. e4 * e5", "line 1: \"e5\" follows the result"},
        {"a second game", "1. e4 *\n\n[Event \"2\"]\n1. d4 *", "line 3: another game starts here"},
        {"a NUL byte", std::string("1. e4\0 e5 *", 11), "move 1 (White): \"e4\\x00\" is not a move"},
    };
    // Any refusal must carry its reason, the line or the move number included where the case gives
    // one.
    for (const Case& c : cases) {
        const PgnRead read = ReadPgn(c.pgn);
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(Pgn, RefusesToWriteARecordItCouldNotReadBack) {
    struct Case {
        const char* what;
        PgnGame game;
        const char* error;
    };
    // Each case starts from a default PgnGame and changes one thing, so that change alone causes
    // the refusal.
    auto with = [](auto change) {
        PgnGame game;
        change(game);
        return game;
    };
    const Case cases[] = {
        {"a draw", with([](PgnGame& g) { g.result = "1/2-1/2"; }), "this game has no draws"},
        {"a line break in a tag", with([](PgnGame& g) { g.site = "a\nb"; }), "the Site tag holds a control character"},
        {"a bad tag name", with([](PgnGame& g) {
             // The space in "Time Control" makes this tag name one the writer refuses.
             g.otherTags = {{"Time Control", "40/120"}};
         }),
         "the tag name \"Time Control\" is not"},
        {"a tag of the record's own", with([](PgnGame& g) {
             // FEN belongs to the record itself, set through startFen, so an extra tag of that
             // name is refused.
             g.otherTags = {{"FEN", "x"}};
         }),
         "the tag FEN is one of the record's own"},
        {"a tag twice", with([](PgnGame& g) {
             // A duplicate among the extra tags is refused just like the reader's "given twice"
             // case.
             g.otherTags = {{"A", "1"}, {"A", "2"}};
         }),
         "the tag A is given twice"},
        {"a bad start", with([](PgnGame& g) { g.startFen = "8/8 w - - 0 1"; }), "the FEN tag cannot start a game"},
        {"an illegal move", with([](PgnGame& g) { g.moves = Moves("e2-e4 e7-e5 e4-e5"); }),
         "move 2 (White): the move from e4 to e5 is not legal here"},
        {"a move off the board", with([](PgnGame& g) {
             // These values lie outside the board's 0–7 rows and columns, as the expected "leaves
             // the board" message confirms.
             g.moves = {PgnMove{CMove{0, -1, 9, 0, {}, 3, 3}}};
         }),
         "move 1 (White): the move leaves the board"},
        {"a promotion without its piece", with([](PgnGame& g) {
             g.startFen = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";
             // A five-character word leaves promotion at its default, which the writer treats as
             // no chosen piece.
             g.moves = Moves("a7-a8");
         }),
         "move 1 (White): the pawn from a7 to a8 needs a queen"},
        {"a pawn becoming a king", with([](PgnGame& g) {
             g.startFen = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";
             // "=K" is index 0 in Moves' letter table. The writer refuses it with the same message
             // as a missing piece.
             g.moves = Moves("a7-a8=K");
         }),
         "move 1 (White): the pawn from a7 to a8 needs a queen"},
        {"a needless promotion", with([](PgnGame& g) { g.moves = Moves("e2-e4=Q"); }),
         "move 1 (White): the move from e2 to e4 promotes no pawn"},
        {"a move after mate", with([](PgnGame& g) {
             // Black is mated after a1-a8, so g8-h8 is the move the writer must refuse.
             g.startFen = "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1";
             g.moves = Moves("a1-a8 g8-h8");
         }),
         "move 1 (Black): Black has lost; no move follows"},
    };
    for (const Case& c : cases) {
        // A refused record must also have empty text, so nothing partial can be saved.
        const PgnWrite written = WritePgn(c.game);
        EXPECT_FALSE(written) << c.what;
        EXPECT_TRUE(written.text.empty()) << c.what;
        EXPECT_NE(written.error.find(c.error), std::string::npos) << c.what << ": " << written.error;
    }
}

TEST(Pgn, ReadsAFileWholeAndRefusesWhatIsNoRecordsFile) {
    // Each file path below is built as folder + name, so the folder string is used as the prefix
    // of every file.
    const std::string folder = MakeTempFolder();
    // The lambda returns the written file's path, so each case can name its file inline.
    auto write = [&folder](const std::string& name, std::string text, size_t size) {
        // resize pads the text with spaces up to `size` or cuts it to `size`. The "bad.pgn" case
        // passes exactly its text's length, 7.
        text.resize(size, ' ');  // the moves, then spaces up to the size
        std::ofstream(folder + name, std::ios::binary) << text;
        return folder + name;
    };
    // This holds two moves and the result, which is why successful cases expect two moves.
    const std::string game = "1. e4 e5 *";
    struct Case {
        const char* what;
        std::string file;
        const char* error;  // empty: read
    };
    const Case cases[] = {
        {"a record", write("game.pgn", game, game.size()), ""},
        {"a record of the largest size read", write("largest.pgn", game, kMaxPgnFileSize), ""},
        {"one byte larger", write("larger.pgn", game, kMaxPgnFileSize + 1), "larger.pgn: is larger than 1 MiB"},
        {"a bad record", write("bad.pgn", "1. e5 *", 7), "bad.pgn: move 1 (White): e5 is not legal here"},
        {"a missing file", folder + "missing.pgn", "missing.pgn: there is no such file"},
        {"a folder", folder, ": is a folder, not a file"},
        {"a device", "/dev/null", "/dev/null: is not a regular file"},
    };
    for (const Case& c : cases) {
        const PgnRead read = ReadPgnFile(c.file);
        // An empty expected error marks the cases that must read successfully.
        if (*c.error == '\0') {
            ASSERT_TRUE(read) << c.what << ": " << read.error;
            EXPECT_EQ(read.game->moves.size(), 2u) << c.what;
        } else {
            EXPECT_FALSE(read) << c.what;
            EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
        }
    }
    // This runs only if no ASSERT above ended the test early; otherwise the folder is left behind.
    std::filesystem::remove_all(folder);
}
