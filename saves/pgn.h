// Each game's moves as PGN, the text chess programs pass games in: the record of a game played
// under this game's rules, its writer and its reader. The writer names the moves in standard
// algebraic notation and puts a {comment} after any move standard chess would not allow (castling
// out of check or across an attacked square, a pawn taken on the square it passed by a piece that
// standard en passant does not let take it). The reader replays the moves under this game's rules
// and refuses anything it cannot replay, with the move's number. Squares are named as saves/fen.h
// maps them: row r is rank 8 - r, column c is file 'h' - c.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/move.h"
#include "saves/saved_game.h"

inline constexpr int32_t kNoPromotion = -1;

// One move of a record: the rules' move, known by its start and end squares (the path played is
// always the generator's own), and what a pawn reaching its last row becomes.
struct PgnMove {
    CMove move;
    int32_t promotion = kNoPromotion;  // kQueen, kRook, kBishop or kKnight for a promoting pawn
};
// The same move: the same squares and the same promotion (the paths are not compared).
bool operator==(const PgnMove& a, const PgnMove& b);

struct PgnTag {
    std::string name;
    std::string value;
    bool operator==(const PgnTag&) const = default;
};

// A game as a record. The seven tags every PGN game carries have fields of their own, "?" when
// unknown; other tags are kept in order and written after them.
struct PgnGame {
    std::string event = "?";
    std::string site = "?";
    std::string date = "????.??.??";
    std::string round = "?";
    std::string white = "?";
    std::string black = "?";
    std::string result = "*";  // "1-0", "0-1" or "*" (not decided); this game has no draws
    std::string startFen;      // empty: the game's own start; else written as [SetUp "1"] [FEN ...]
    std::vector<PgnTag> otherTags;
    std::vector<PgnMove> moves;
};

struct PgnWrite {
    std::string text;
    std::string error;  // why the record cannot be written; the text is then empty
    explicit operator bool() const { return error.empty(); }
};

// The record as PGN: the tags one a line, a blank line, then the numbered moves and the result,
// wrapped at 80 columns. Refused, with the reason: a result other than the three, a tag name that
// is not a letter followed by letters, digits or '_', a tag given twice or shadowing one of the
// seven (or SetUp, FEN), a value with a control character, a start FEN the reader would refuse, and
// a move that is not legal in its position (with its number), lacks or has a needless promotion,
// or follows a checkmate.
PgnWrite WritePgn(const PgnGame& game);

struct PgnRead {
    std::optional<PgnGame> game;
    SavedGame position;  // after the last move: pieces with their first-move flags, side to move
    std::string error;   // why the text was refused: "move 12 (Black): Nf6 is not legal here"
    explicit operator bool() const { return game.has_value(); }
};

// Reads one game of PGN text and replays its moves from the game's start or the FEN tag. Takes
// tags, SAN moves with an optional + or #, move numbers ("12." or "12...", the number of the move
// that follows), {comments} and ; comments, and the result token, with any whitespace and line
// breaks between them. The capture and check marks are not held against the position: a record
// written under standard chess rules names the same moves. The FEN tag's en-passant square is
// kept: the pawn that has just passed it may be taken there. Refused, with the reason and the line
// or move number: a malformed or repeated tag, a Result tag that disagrees with the result token,
// a FEN the game cannot start from, a move number out of order, a token that is no move, a move
// that is not legal here or is ambiguous, a missing or needless promotion, a move after
// checkmate, variations, annotations ($1, !, ?), a missing result token (a record that stops
// short may have lost its end), 1/2-1/2 (no draws here), and anything after the result.
PgnRead ReadPgn(std::string_view text);

// A record's file is read whole; one game's record is a few kilobytes, so a larger file is no
// record and is refused without being read whole (replaying a million moves would take minutes).
inline constexpr size_t kMaxPgnFileSize = 1 << 20;

// ReadPgn on a file's text; the errors begin with the file's name. Refused besides: a missing,
// unreadable or larger file, a folder, and anything that is not a regular file (a pipe would wait).
PgnRead ReadPgnFile(const std::filesystem::path& file);
