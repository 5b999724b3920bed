// A player at the mouse. While the left button is held the player's piece under the cursor is
// selected; a held click on a legal destination of the selected piece starts that move, which then
// plays over the following frames.
#pragma once

#include "players/player.h"

class CHumanPlayer : public CPlayer {
public:
    CHumanPlayer(CAnimationClocks& clocks, uint8_t colour, uint8_t side, const char* name);

    bool MakeMove(CBoard& board, CMouse* mouse) override;

    // The square whose tile the point (mx, my) hits: tiles overlap on the isometric board, so the
    // last hit in row-major order wins. False when no tile is hit.
    static bool SquareUnderCursor(const CBoard& board, int mx, int my, int& row, int& col);

private:
    bool OwnPieceAt(const CBoard& board, int row, int col) const;
    void HighlightSelection(CBoard& board) const;
    void TryStartMoveTo(CBoard& board, int row, int col);
};
