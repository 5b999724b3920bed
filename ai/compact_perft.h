// Perft on the computer's compact board: the same count as Perft (rules/perft.h), with the same
// legal moves, the taking of a double-stepped pawn from the square it passed over, castling as the
// rules allow it and pawns promoting to queens, but played in place with make and unmake instead of
// a copied board and a fresh move list per move.
#pragma once

#include <cstdint>

#include "rules/board.h"

// The leaves `depth` plies below `board` with `colourToMove` to move; the board's en-passant
// target counts, as it does for the rules' Perft.
uint64_t CompactPerft(const CBoard& board, uint8_t colourToMove, int depth);
