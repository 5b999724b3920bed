// FEN, the one-line position the chess world passes between programs, for this game's saved
// games. The board's rows and columns map to ranks and files as the starting position fixes them:
// White stands on rows 6-7 and its pawns advance toward row 0, so row r is rank 8 - r; the kings
// start on column 3 (file e) and the queens on column 4 (file d), so column c is file 'h' - c.
// Row 0, column 7 is a8; row 7, column 0 is h1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "saves/saved_game.h"

// A FEN line read as a saved game's record: its pieces, in board order, with the first-move flags
// a game needs, and who is to move (the players and the board are the record's defaults until
// SavedGameFromFen names them). The castling field says which kings and rooks have not moved; a
// pawn on its side's starting row has not moved; any other piece has not moved only on a starting
// square of its kind and colour. An en-passant square is read and dropped (a saved game does not
// record the last move): `note` then says so.
struct FenRead {
    std::optional<SavedGame> position;
    std::string note;   // something the reader dropped, for the user; empty if nothing
    std::string error;  // why the line was refused
    explicit operator bool() const { return position.has_value(); }
};

// Reads the six fields of a FEN line (placement, side, castling, en passant, halfmove clock,
// move number). Refuses, with the reason: a wrong field count, a rank that is not 8 squares,
// letters that are no piece, pawns on the first or last rank, a side without exactly one king,
// castling rights that the kings and rooks do not support, and malformed fields.
FenRead ReadFen(std::string_view line);

// The saved position as one FEN line: the side to move from the saved turn, castling from the
// kings' and rooks' first-move flags, "-" for en passant and "0 1" for the counters.
std::string WriteFen(const SavedGame& game);

// The position as a saved game between the two players on board `theme`.
SavedGame SavedGameFromFen(const SavedGame& position, const SavedPlayer& white, const SavedPlayer& black,
                           int32_t theme);

// Whether a command-line word looks like a FEN line rather than a file name: it has the
// placement's seven slashes and at least one space.
bool LooksLikeFen(std::string_view word);
