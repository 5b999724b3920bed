// The replay of a game record under this game's rules, and the rules of its tags: what the PGN
// writer and reader share (saves/pgn.h is their interface).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"
#include "rules/move.h"
#include "rules/pieces.h"
#include "saves/pgn.h"
#include "saves/saved_game.h"

namespace pgn {

inline constexpr const char* kColourNames[2] = {"White", "Black"};
inline constexpr char kPieceLetters[] = "KQRBN";  // by PieceType; a pawn has none
inline constexpr size_t kLineLength = 80;
inline constexpr std::array<const char*, 9> kReservedTags = {"Event", "Site",   "Date",  "Round", "White",
                                                             "Black", "Result", "SetUp", "FEN"};

inline char FileOf(int col) { return static_cast<char>('h' - col); }
inline char RankOf(int row) { return static_cast<char>('8' - row); }
inline std::string SquareName(int row, int col) { return {FileOf(col), RankOf(row)}; }
// The inverses, for a file letter 'a'..'h' and a rank digit '1'..'8'.
inline int ColOfFile(char file) { return 'h' - file; }
inline int RowOfRank(char rank) { return '8' - rank; }
inline bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
inline bool IsRank(char c) { return c >= '1' && c <= '8'; }
inline bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

inline bool IsPromotionPiece(int32_t type) {
    return type == kQueen || type == kRook || type == kBishop || type == kKnight;
}

// The king goes toward column 7, the side of the a-file rook: O-O-O. Toward column 0 (the h-file
// rook) it is O-O.
inline bool CastlesQueenSide(const CMove& move) { return move.toCol > move.fromCol; }

bool IsCastling(const CBoard& board, const CMove& move);
// The FEN line's fields, split at spaces as the FEN reader splits them.
std::vector<std::string_view> FenFields(std::string_view line);

struct PlayedMove {
    std::string san;      // with its check or mate mark
    std::string comment;  // what standard chess would say of it; empty if nothing
};

// A game being replayed under the rules: the board, the side to move and the move's number.
class Replay {
public:
    // Sets up the game's start, or the FEN position; the reason when the FEN cannot start a game.
    std::string Start(const std::string& fen);

    // The legal moves of the side to move, in generation order: a move is legal when the rules'
    // trial of it does not leave the mover's king attacked.
    std::vector<CMove> LegalMoves();

    // True when `move` (a legal one) brings a pawn to its last row.
    bool Promotes(const CMove& move) const;

    // Plays a legal move, promoting to `promotion` when it promotes, and names it. `legal` is the
    // list the move came from.
    PlayedMove Play(const CMove& move, int32_t promotion, const std::vector<CMove>& legal);

    std::string Label() const { return "move " + std::to_string(number) + " (" + kColourNames[turn] + ")"; }

    CBoard board;
    uint8_t turn = 0;
    uint64_t number = 1;
    bool over = false;  // the side to move has lost: no move may follow

private:
    std::string Disambiguation(const CMove& move, int32_t type, const std::vector<CMove>& legal) const;
    std::string CastlingComment(const CMove& move);
};

// The legal move with the squares of `move`; none when it is not legal.
const CMove* FindLegal(const std::vector<CMove>& legal, const CMove& move);
// The replayed game's position as a saved game's record: its pieces and the side to move.
SavedGame PositionOf(const Replay& replay);

// Tags, the same rules for the writer and the reader.
inline bool IsResult(std::string_view result) { return result == "1-0" || result == "0-1" || result == "*"; }
std::string ResultProblem(std::string_view result);
bool IsTagName(std::string_view name);
bool IsReservedTag(std::string_view name);
bool HasControlCharacter(std::string_view value);
// Why the record's tags cannot be written or read back, or nothing.
std::string TagProblem(const PgnGame& game);

}  // namespace pgn
