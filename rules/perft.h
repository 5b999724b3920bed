// Perft over this game's own rules: every move of every piece of the side to move that does not
// leave its king attacked, put on the board by ApplyMove (the same rules the animated walk uses, so
// the game's en-passant rule takes effect), a pawn reaching its last row becoming a queen.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/move.h"

uint64_t Perft(const CBoard& board, uint8_t colourToMove, int depth);

// A leaf count with Perft's arguments and answers: Perft itself, or a faster count of the same.
using PerftCounter = uint64_t (*)(const CBoard& board, uint8_t colourToMove, int depth);

struct PerftDivideEntry {
    CMove move;
    uint64_t leaves = 0;
};
// The perft of each legal root move, in generation order (row-major pieces, list order), each
// child position counted by `countChild`.
std::vector<PerftDivideEntry> PerftDivide(const CBoard& board, uint8_t colourToMove, int depth,
                                          PerftCounter countChild = Perft);

// Plays `move` of the piece on its start square on `board` (ApplyMove), then promotes a pawn that
// reached its last row to a queen.
void PlayMoveToCompletion(CBoard& board, const CMove& move);
