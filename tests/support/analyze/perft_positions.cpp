#include "tests/support/analyze/perft_positions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "ai/compact_perft.h"
#include "rules/perft.h"
#include "saves/saved_game.h"
#include "tests/support/ai/search_positions.h"
#include "tests/support/rules/board_fixture.h"

std::string MoveText(const CMove& move) {
    std::ostringstream text;
    text << move.fromRow << "," << move.fromCol << " to " << move.toRow << "," << move.toCol << " special "
         << int(move.special) << " steps";
    for (int i = 0; i < move.stepCount; ++i) text << " " << move.steps[i];
    return text.str();
}

std::unique_ptr<CBoard> StartingBoard() {
    auto board = std::make_unique<CBoard>();
    board->SetUpPieces(1);
    return board;
}

Position FromSave(const std::string& file) {
    const SavedGameRead read = ReadSavedGame(std::filesystem::path(CORVANE_FIXTURES_DIR) / file);
    if (!read) throw std::runtime_error(read.error);
    auto board = std::make_unique<CBoard>();
    PlaceSavedPieces(*read.game, *board);
    return {file, read.game->turn, std::move(board)};
}

// `board` after `moves`, played as perft plays them; the side to move alternates from `colour`.
Position AfterMoves(const std::string& name, std::unique_ptr<CBoard> board, uint8_t colour,
                    std::initializer_list<CMove> moves) {
    for (const CMove& move : moves) {
        PlayMoveToCompletion(*board, move);
        colour = !colour;
    }
    return {name, colour, std::move(board)};
}

// The first two plies of the lines in which a bishop takes a double-stepped pawn from the
// square it passed over: White opens the bishop's diagonal, Black double-steps the pawn at the
// far end of it. White to move, the pawn can be taken.
Position BishopCanTakeOnColumnSeven() {
    return AfterMoves("bishop can take on column 7", StartingBoard(), 0,
                      {CMove{0, 6, 3, 1, {7}, 5, 3}, CMove{0, 1, 7, 2, {3, 3}, 3, 7}});
}

// The same on the other wing, one ply further: the bishop has taken, Black to move.
Position BishopHasTakenOnColumnZero() {
    return AfterMoves(
        "bishop has taken on column 0", StartingBoard(), 0,
        {CMove{0, 6, 4, 1, {7}, 5, 4}, CMove{0, 1, 0, 2, {3, 3}, 3, 0}, CMove{0, 7, 5, 5, {6, 6, 6, 6, 6}, 2, 0}});
}

// Every king and rook unmoved with the squares between them empty: both sides may castle both
// ways, even out of or through check.
Position CastlingReady() {
    return {"castling ready", 0,
            BoardFromText("r..k...r\n"
                          "pppppppp\n"
                          "........\n"
                          "..b..B..\n"
                          "........\n"
                          "........\n"
                          "PPPPPPPP\n"
                          "R..K...R\n")};
}

// White's unmoved king may castle with Black's unmoved rook in the corner (the bishop keeps the
// rook off the king's destination), which puts that rook beside the king: Black can then take
// the king, and White plays on without one. Black's king castles with its own rook.
Position CastlingWithTheEnemyRook() {
    return {"castling with the enemy rook", 0,
            BoardFromText("....k..r\n"
                          "pp....pp\n"
                          "........\n"
                          "........\n"
                          "........\n"
                          "........\n"
                          "PP....PP\n"
                          "r.B..K.R\n")};
}

// Pawns one step from their last row, by a push or by taking the knights.
Position PromotionReady() {
    return {"promotion ready", 0,
            BoardFromText(".n..k...\n"
                          "P.P.....\n"
                          "........\n"
                          "........\n"
                          "........\n"
                          "........\n"
                          "p.p...p.\n"
                          "....K..N\n")};
}

// A knight may take the double-stepped pawn from the square it passed over. The rules try the
// move with the pawn still standing, so it is legal, but the pawn's removal opens the row from
// Black's rook to White's king, which Black can then take.
Position TakingTheDoubleSteppedPawnExposesTheKing() {
    return AfterMoves("taking the double-stepped pawn exposes the king",
                      BoardFromText("....k...\n"
                                    ".....p.p\n"
                                    "........\n"
                                    "K......r\n"
                                    "....N...\n"
                                    "........\n"
                                    ".P......\n"
                                    "........\n"),
                      1, {CMove{0, 1, 5, 2, {3, 3}, 3, 5}});
}

std::vector<Position> Fixtures() {
    std::vector<Position> positions;
    positions.push_back({"start", 0, StartingBoard()});
    for (const char* file : {"white_in_check.sav", "black_pawn_race.sav", "human_to_move.sav"})
        positions.push_back(FromSave(file));
    positions.push_back(BishopCanTakeOnColumnSeven());
    positions.push_back(BishopHasTakenOnColumnZero());
    positions.push_back(CastlingReady());
    positions.push_back(CastlingWithTheEnemyRook());
    positions.push_back(PromotionReady());
    positions.push_back(TakingTheDoubleSteppedPawnExposesTheKing());
    return positions;
}

// A board holding the pieces of a random search board (see RandomSearchBoard: no king or two for
// a colour, pawns on any row advancing either way, unmoved flags anywhere), with the en-passant
// target on a random square half of the time.
std::unique_ptr<CBoard> RandomBoard(std::mt19937& random) {
    const CSearchBoard search = RandomSearchBoard(random);
    auto board = std::make_unique<CBoard>();
    board->ClearPieces();
    for (int s = 0; s < 64; ++s) {
        const CSearchSquare& square = search.squares[s];
        auto piece = CreatePiece(square.type);
        if (!piece) continue;
        piece->colour = square.colour;
        piece->hasNotMoved = square.hasNotMoved;
        piece->forwardIsUp = square.forwardIsUp;
        board->PutPiece(s / 8, s % 8, std::move(piece));
    }
    if (std::uniform_int_distribution<int>(0, 1)(random)) {
        const int target = std::uniform_int_distribution<int>(0, 63)(random);
        board->enPassantRow = target / 8;
        board->enPassantCol = target % 8;
    }
    return board;
}

// The rules' Perft and the compact one agree at `depth` on every position; the boards and the
// side to move are named in the message of a disagreement.
void ExpectAgreement(const std::vector<Position>& positions, int depth) {
    for (const Position& p : positions)
        EXPECT_EQ(CompactPerft(*p.board, p.colour, depth), Perft(*p.board, p.colour, depth))
            << p.name << ", colour " << int(p.colour) << ", target " << p.board->enPassantRow << ","
            << p.board->enPassantCol << "\n"
            << BoardToText(*p.board);
}

// `count` random boards, each with either side to move.
std::vector<Position> RandomPositions(int count) {
    std::mt19937 random(20240611);
    std::vector<Position> positions;
    for (int i = 0; i < count; ++i) {
        auto board = RandomBoard(random);
        auto copy = std::make_unique<CBoard>();
        copy->CopyFrom(*board);
        positions.push_back({"random board " + std::to_string(i), 0, std::move(board)});
        positions.push_back({"random board " + std::to_string(i), 1, std::move(copy)});
    }
    return positions;
}

std::vector<Position> SelfPlayPositions() {
    std::vector<Position> positions;
    for (SearchPosition& p : LoadSearchPositions(SearchPositionsFile()))
        positions.push_back({p.name, p.colour, std::move(p.board)});
    return positions;
}
