// Check, checkmate and the legality trial of one move, on the real board. Attacks come from the
// pieces' own move generators. Every test relocates piece pointers temporarily and restores them
// before returning: no piece is created, deleted or re-flagged and no sprite moves.
#pragma once

#include <cstdint>

class CBoard;
class CPiece;

// The square of the king of `colour`: the last of that colour in row-major order, the one check is
// judged on. False for a colour without a king.
bool FindKing(uint8_t colour, const CBoard& board, int& row, int& col);

// True when some enemy piece has a generated move onto the king of `colour` (FindKing's). A colour
// without a king is never in check.
bool IsInCheck(uint8_t colour, CBoard& board);

// Tries `piece` (standing on from) on the destination, tests its king, and restores the board.
// Only the moving piece is relocated: a castling trial leaves the rook, an en-passant trial
// leaves the passed pawn.
bool LeavesKingInCheck(CBoard& board, CPiece* piece, int fromRow, int fromCol, int toRow, int toCol);

// True when `colour` has lost: no move of it keeps its king safe. A side that still has a piece
// besides its king and is not in check is never mated (stalemate is not detected).
bool IsCheckmated(uint8_t colour, CBoard& board);
