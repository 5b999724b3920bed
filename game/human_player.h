// A player at the mouse. While the left button is held the player's piece under the cursor is
// selected; a held click on a legal destination of the selected piece starts that move, which then
// plays over the following frames.
#pragma once

#include <cstdint>

#include "players/player.h"

// Why the last click on a square did not start a move of the selected piece.
enum class MoveRefusal : uint8_t {
    kNone,
    kCannotReach,        // no move of the piece ends there
    kLeavesKingInCheck,  // it does, but the mover's king would stand in check after it
};

struct CRefusedClick {
    MoveRefusal reason = MoveRefusal::kNone;
    PieceType piece = kPawn;  // the selected piece
    // Counts the frames a click was refused in, so the game can tell a new refusal from one it
    // has seen.
    uint32_t count = 0;
};

class CHumanPlayer : public CPlayer {
public:
    CHumanPlayer(CAnimationClocks& clocks, uint8_t colour, uint8_t side, const char* name);

    bool MakeMove(CBoard& board, CMouse* mouse) override;

    // The square whose tile the point (mx, my) hits: tiles overlap on the isometric board, so the
    // last hit in row-major order wins. False when no tile is hit.
    static bool SquareUnderCursor(const CBoard& board, int mx, int my, int& row, int& col);

    // Drops the selection and its highlight: the position it was made in is gone.
    void ClearSelection(CBoard& board);

    CRefusedClick refused;

private:
    bool OwnPieceAt(const CBoard& board, int row, int col) const;
    void HighlightSelection(CBoard& board) const;
    void TryStartMoveTo(CBoard& board, int row, int col);
};
