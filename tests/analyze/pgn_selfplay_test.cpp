// Games of the computer against itself kept as PGN: each move as the computer played it, walked
// step by step on the board as in a match, written by the PGN writer, read back and replayed under
// the rules; the moves and the last position must come back as they were played.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "core/tick.h"
#include "rules/apply_move.h"
#include "rules/check.h"
#include "saves/fen.h"
#include "saves/pgn.h"

namespace {

constexpr int kMaxPlies = 60;
// A computer's move is its pause frame, its search and two frames for each of at most seven steps.
constexpr int kFramesPerMoveLimit = 40;

struct SelfPlayGame {
    std::vector<PgnMove> moves;
    std::vector<SavedPiece> pieces;  // the board after the last move, in board order
    uint8_t turn = 0;
};

std::vector<SavedPiece> PiecesOf(const CBoard& board) {
    std::vector<SavedPiece> pieces;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (const CPiece* piece = board.PieceAt(r, c)) {
                pieces.push_back({r, c, piece->colour, piece->type, piece->hasNotMoved});
            }
        }
    }
    return pieces;
}

struct Match {
    int32_t whiteSkill;
    int32_t blackSkill;
    uint32_t clockStart;  // seeds the opening book: games with other clocks open differently
};

// A game from the start; a pawn reaching its last row becomes a queen, as the computer's does.
SelfPlayGame PlayComputerAgainstItself(const Match& match) {
    const uint32_t clockStart = match.clockStart;
    Tick::Set(clockStart);
    CAnimationClocks clocks;
    CBoard board;
    board.SetUpPieces(1);
    CComputerPlayer players[2] = {{clocks, 0, 0, "White", match.whiteSkill}, {clocks, 1, 1, "Black", match.blackSkill}};
    SelfPlayGame game;
    for (int ply = 0; ply < kMaxPlies && !IsCheckmated(game.turn, board); ++ply) {
        CComputerPlayer& player = players[game.turn];
        PgnMove played;
        bool started = false, done = false;
        for (int frame = 0; frame < kFramesPerMoveLimit && !done; ++frame) {
            done = player.MakeMove(board, nullptr);
            if (!started && player.moving) {
                played.move = player.move;  // whole, before the walk advances its start square
                started = true;
            }
            Tick::Advance(20);
        }
        if (!started) break;  // no legal move: the game would wait for ever
        EXPECT_TRUE(done) << "clock " << clockStart << ", ply " << ply << ": the move did not finish";
        const CPiece* moved = board.PieceAt(played.move.toRow, played.move.toCol);
        if (moved && moved->type == kPawn && played.move.toRow == (moved->forwardIsUp ? 7 : 0)) {
            PromotePawn(board, played.move.toRow, played.move.toCol, kQueen);
            played.promotion = kQueen;
        }
        game.moves.push_back(played);
        game.turn = !game.turn;
    }
    game.pieces = PiecesOf(board);
    return game;
}

}  // namespace

// Initiate against itself, whose games shuffle a rook before long, and Initiate against Disciple,
// whose games take, check and, in one, mate.
TEST(PgnSelfPlay, GamesOfTheComputerComeBackFromTheirRecords) {
    const Match matches[] = {{1, 1, 1001}, {1, 1, 3003}, {1, 1, 5005}, {1, 1, 6006},
                             {1, 2, 3003}, {1, 2, 5005}, {2, 1, 4004}, {2, 1, 7007}};
    for (const Match& match : matches) {
        const std::string which = "skills " + std::to_string(match.whiteSkill) + " and " +
                                  std::to_string(match.blackSkill) + ", clock " + std::to_string(match.clockStart);
        const SelfPlayGame played = PlayComputerAgainstItself(match);
        ASSERT_GE(played.moves.size(), 2u) << which;
        PgnGame game;
        game.white = "Computer " + std::to_string(match.whiteSkill);
        game.black = "Computer " + std::to_string(match.blackSkill);
        game.moves = played.moves;
        const PgnWrite written = WritePgn(game);
        ASSERT_TRUE(written) << which << ": " << written.error;
        const PgnRead read = ReadPgn(written.text);
        ASSERT_TRUE(read) << which << ": " << read.error << "\n" << written.text;
        EXPECT_EQ(read.game->moves, played.moves) << which;
        EXPECT_EQ(read.position.pieces, played.pieces) << which << "\n" << written.text;
        EXPECT_EQ(read.position.turn, played.turn) << which;
    }
}
