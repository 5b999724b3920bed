// Putting a move on the board, without animation: the rules' part of playing a move. The animated
// walk (CPlayer::AdvanceMove) calls these pieces as each step arrives; perft and analysis call
// ApplyMove to play a whole move at once. Both end in the same position.
#pragma once

#include <cstdint>

class CBoard;
class CPiece;
struct CMove;

// After a double step, any enemy piece that ends its move on the square the pawn passed over
// takes that pawn, whatever kind it is. True when a pawn was taken (the target is then cleared).
bool TakeDoubleSteppedPawn(CBoard& board, const CMove& move, const CPiece& mover);

// Moves the piece on (row, col) one square in direction `code`; a piece standing there is taken.
// The caller checks that the destination is on the board.
void ApplyStep(CBoard& board, int row, int col, int code);

// A knight's jump from (row, col) onto the move's destination. False, changing nothing, when the
// destination is off the board.
bool ApplyKnightJump(CBoard& board, const CMove& move, int row, int col);

// Castling: the king from its start square to the destination, and the rook of that corner (if
// one stands there) beside it on the inner side; both keep their flags. False, changing nothing,
// when a square is off the board.
bool ApplyCastling(CBoard& board, const CMove& move);

// The en-passant target after a piece's move that ended on (row, col): a pawn's double step makes
// it the target; its single step leaves the target as it was, so a pawn that double-stepped
// earlier can still be taken after another pawn moves; any other piece clears it.
void UpdateDoubleStepTarget(CBoard& board, const CPiece& mover, int stepCount, int row, int col);

// Plays a whole move of the piece on its start square: the mover loses its first-move flag, a
// double-stepped pawn is taken as above, then the jump, the castling or the walk along the path
// (each step takes what stands on its square). False, changing nothing, when the move does not
// fit the board (no piece on the start square, a path leaving the board). No promotion.
bool ApplyMove(CBoard& board, const CMove& move);

// A pawn standing on its last row becomes a piece of `type` of its colour and direction; true
// when it did. Anything else is left as it is.
bool PromotePawn(CBoard& board, int row, int col, int32_t type);
