// What move help adds to a game, worked out from the game's state each frame: the marks on the
// board (the last move, the king of the side to move in check, the selected piece's legal
// destinations) and the words (the person's colour against the computer, "Check", why a click was
// refused). Nothing here draws; the game draws what it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/human_player.h"
#include "saves/pgn.h"
#include "scenes/board_marks.h"

class CBoard;

// The squares the piece on (row, col) may move to under the rules, its king left safe: every
// destination a click would start a move to.
void MarkLegalDestinations(CBoard& board, int row, int col, CBoardMarks& marks);

// The start and end squares of the last move of `record`, when there is one.
void MarkLastMove(const std::vector<PgnMove>& record, CBoardMarks& marks);

// The square of the king of `colour` while it is in check; false when it is not.
bool MarkKingInCheck(CBoard& board, uint8_t colour, CBoardMarks& marks);

// Why the click was refused, in the player's words: "A knight cannot move there".
std::string RefusalText(const CRefusedClick& refused, bool kingInCheck);

// "You play White" or "You play Black".
const char* ColourText(uint8_t colour);
