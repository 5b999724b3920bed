/*
 * Reads and writes FEN lines as saved-game records, through one 8x8 grid in which row 0 is rank 8
 * and column 7 is file a. ReadFen splits the line into fields and fills the grid from the
 * placement. It then checks kings and pawns, the side to move, castling against the grid, en
 * passant and both counters. Only after every check passes does it build the SavedGame, setting
 * each piece's first-move flag from its square and the castling rights. WriteFen rebuilds the grid
 * from saved pieces, walks it in the same order, and derives castling from the first-move flags of
 * kings and rooks on their home squares.
 */
#include "saves/fen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "rules/board.h"
#include "rules/pieces.h"

namespace {

// Colour indices. They index kHomeRow and kPawnRow, and each colour's pair of castling rights
// starts at colour * 2.
constexpr int kWhite = 0, kBlack = 1;
// The starting row of each side's pieces and of its pawns.
constexpr int kHomeRow[2] = {7, 0};
constexpr int kPawnRow[2] = {6, 1};
// Column 3 is file e by the mapping file = 'h' - column; the static_assert stops the build if the
// back-row table puts anything but the king there.
constexpr int kKingCol = 3;
static_assert(kBackRowPieces[kKingCol] == kKing);
// The rooks castling concerns: the h-file one (column 0) for the king's side in FEN's sense, the
// a-file one (column 7) for the queen's.
constexpr int kKingsideRookCol = 0, kQueensideRookCol = 7;

// A letter's offset in this string is its PieceType. ReadPlacement turns an offset into a type,
// and WriteFen turns a type back into a letter, so the order must follow PieceType's values.
constexpr char kLetters[] = "kqrbnp";  // by PieceType

// `piece` means something only when `occupied` is set; a value-initialised Grid starts with every
// square empty.
struct Square {
    bool occupied = false;
    SavedPiece piece;
};
using Grid = std::array<std::array<Square, 8>, 8>;

// Splits only at spaces, not tabs. Runs of spaces and leading or trailing spaces produce no empty
// fields: "  a  b " gives {"a", "b"}, and an all-space line gives none.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        // find returns npos after the last field; min clamps it so that field runs to the line's
        // end.
        const size_t end = std::min(line.find(' ', start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

std::string ReadPlacement(std::string_view placement, Grid& grid) {
    // Files run from a to h across each rank, so col starts at 7 (file a) and counts down. A
    // complete rank leaves col at exactly -1. For "4P3", col goes 7-4=3, the pawn lands on column
    // 3, col drops to 2, then 2-3=-1.
    int row = 0, col = 7, rank = 8;
    auto rankEnds = [&]() -> std::string {
        if (col != -1) return "rank " + std::to_string(rank) + " does not hold 8 squares";
        return {};
    };
    for (char c : placement) {
        if (c == '/') {
            if (std::string problem = rankEnds(); !problem.empty()) return problem;
            // `row` counts slashes, so an eighth slash means a ninth rank.
            if (++row > 7) return "the placement has more than 8 ranks";
            --rank;
            col = 7;
        } else if (c >= '1' && c <= '8') {
            col -= c - '0';
            // col == -1 is an exactly full rank; anything lower means the digits overran it, as
            // "44P" would.
            if (col < -1) return "rank " + std::to_string(rank) + " does not hold 8 squares";
        } else {
            // OR-ing 0x20 lowercases an ASCII capital, so strchr finds both colours' letters. The
            // isalpha test keeps any non-letter byte from passing after the OR.
            const char lower = static_cast<char>(c | 0x20);
            const char* found = std::strchr(kLetters, lower);
            if (!found || !*found || !std::isalpha(static_cast<unsigned char>(c))) {
                return std::string("'") + c + "' is no piece letter";
            }
            // A piece letter after the rank's eight squares are already filled.
            if (col < 0) return "rank " + std::to_string(rank) + " does not hold 8 squares";
            Square& square = grid[row][col];
            square.occupied = true;
            square.piece.row = row;
            square.piece.col = col;
            square.piece.type = static_cast<PieceType>(found - kLetters);
            // Lowercase letters are Black's and capitals White's, as FEN writes them.
            square.piece.colour = (c >= 'a' && c <= 'z') ? kBlack : kWhite;
            --col;
        }
    }
    if (std::string problem = rankEnds(); !problem.empty()) return problem;
    // Reached with fewer than seven slashes: "8/8" ends at row 1 and reports 2 ranks.
    if (row != 7) return "the placement has " + std::to_string(row + 1) + " ranks, not 8";
    return {};
}

// Counts each colour's kings and refuses at once on a pawn on row 0 or 7. Colours are only 0 or 1
// here, as ReadPlacement set them, so indexing `kings` stays in range.
std::string CheckPieces(const Grid& grid) {
    int kings[2] = {0, 0};
    for (const auto& line : grid) {
        for (const Square& square : line) {
            if (!square.occupied) continue;
            if (square.piece.type == kKing) ++kings[square.piece.colour];
            if (square.piece.type == kPawn && (square.piece.row == 0 || square.piece.row == 7)) {
                return "a pawn stands on the first or last rank";
            }
        }
    }
    // Zero kings and two kings are both refused, and White is checked first.
    for (int colour : {kWhite, kBlack}) {
        if (kings[colour] != 1) {
            return std::string(colour == kWhite ? "White" : "Black") + " has " + std::to_string(kings[colour]) +
                   " kings, not 1";
        }
    }
    return {};
}

// The square of the side's back row at `col`, when a piece of that type and colour stands on it.
const Square* HomeSquareOf(const Grid& grid, int colour, int col, int32_t type) {
    const Square& square = grid[kHomeRow[colour]][col];
    return square.occupied && square.piece.colour == colour && square.piece.type == type ? &square : nullptr;
}

// The castling field: which of "KQkq" it grants; refused when malformed or unsupported.
std::string ReadCastling(std::string_view field, const Grid& grid, bool (&rights)[4]) {
    // "-" grants no right. Any other field is checked letter by letter, so an empty field would
    // also grant none.
    if (field == "-") return {};
    static constexpr char kRightLetters[] = "KQkq";
    for (char c : field) {
        const char* found = std::strchr(kRightLetters, c);
        // !*found refuses a NUL byte, which strchr would match at the string's terminator.
        if (!found || !*found) return std::string("'") + c + "' is no castling right";
        const auto index = static_cast<size_t>(found - kRightLetters);
        if (rights[index]) return std::string("the castling right '") + c + "' is given twice";
        rights[index] = true;
        // Indexes 0-3 follow "KQkq": the first two are White's, and an even index is the kingside.
        // For 'q' (index 3): Black, the rook column 7, so the king must stand on row 0, column 3
        // and a black rook on row 0, column 7.
        const int colour = index < 2 ? kWhite : kBlack;
        const int rookCol = index % 2 == 0 ? kKingsideRookCol : kQueensideRookCol;
        if (!HomeSquareOf(grid, colour, kKingCol, kKing) || !HomeSquareOf(grid, colour, rookCol, kRook)) {
            return std::string("the castling right '") + c + "' needs the king and that rook on their starting squares";
        }
    }
    return {};
}

bool IsSquareName(std::string_view field) {
    // Only ranks 3 and 6, where a double-stepped pawn passes. Whether such a pawn exists is not
    // checked here.
    return field.size() == 2 && field[0] >= 'a' && field[0] <= 'h' && (field[1] == '3' || field[1] == '6');
}

bool IsCount(std::string_view field, unsigned lowest) {
    unsigned value = 0;
    // from_chars for unsigned accepts no sign and fails on values past the type's range. The whole
    // field must be consumed, so "12a", "-1" and "+5" are all refused.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc{} && end == field.data() + field.size() && value >= lowest;
}

// The first-move flag a piece gets from where it stands and the castling rights.
uint8_t HasNotMoved(const SavedPiece& piece, const bool (&rights)[4]) {
    const int colour = piece.colour;
    // The rights array keeps each colour's kingside right at colour * 2 and its queenside right
    // next to it.
    const bool kingside = rights[colour * 2], queenside = rights[colour * 2 + 1];
    switch (piece.type) {
        case kPawn: return piece.row == kPawnRow[colour];
        // ReadCastling has already required a king on its home square for any right it granted, so
        // this flag never marks a king elsewhere.
        case kKing: return kingside || queenside;
        case kRook:
            if (piece.row != kHomeRow[colour]) return 0;
            return (piece.col == kKingsideRookCol && kingside) || (piece.col == kQueensideRookCol && queenside);
        // Any other piece counts as unmoved only on its home row and in the column where the
        // back-row table places its type.
        default: return piece.row == kHomeRow[colour] && kBackRowPieces[piece.col] == piece.type;
    }
}

}  // namespace

// Checks run in a fixed order: field count, placement, pieces, side, castling, en passant and
// counters. Castling must come after the placement because it reads the grid. The first failing
// check's message is the error, and `position` stays empty.
FenRead ReadFen(std::string_view line) {
    FenRead read;
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 6) {
        read.error = "a FEN line has 6 fields, this one " + std::to_string(fields.size());
        return read;
    }
    Grid grid{};
    // The comma expression stores the error, then returns the record.
    if (std::string problem = ReadPlacement(fields[0], grid); !problem.empty()) return read.error = problem, read;
    if (std::string problem = CheckPieces(grid); !problem.empty()) return read.error = problem, read;
    if (fields[1] != "w" && fields[1] != "b") return read.error = "the side to move is 'w' or 'b'", read;
    bool rights[4] = {};
    if (std::string problem = ReadCastling(fields[2], grid, rights); !problem.empty()) {
        return read.error = problem, read;
    }
    if (fields[3] != "-" && !IsSquareName(fields[3])) {
        return read.error = "the en-passant field is '-' or a square on rank 3 or 6", read;
    }
    // The halfmove clock may be 0 and the move number must be at least 1. Both are only validated;
    // neither goes into the record.
    if (!IsCount(fields[4], 0) || !IsCount(fields[5], 1)) {
        return read.error = "the move counters are a number from 0 and a number from 1", read;
    }
    SavedGame position;
    position.turn = fields[1] == "w" ? kWhite : kBlack;
    if (fields[3] != "-") {
        read.note = "the en-passant square " + std::string(fields[3]) +
                    " is dropped: a saved game does not record the last move";
    }
    // Pieces are pushed row by row, then column by column, with row 0, column 0 first.
    for (const auto& gridRow : grid) {
        for (const Square& square : gridRow) {
            if (!square.occupied) continue;
            SavedPiece piece = square.piece;
            // Each flag is recomputed from the square and the rights; ReadPlacement never set it.
            piece.hasNotMoved = HasNotMoved(piece, rights);
            position.pieces.push_back(piece);
        }
    }
    read.position = std::move(position);
    return read;
}

std::string WriteFen(const SavedGame& game) {
    // As the game places them: a later record on the same square replaces an earlier one.
    Grid grid{};
    for (const SavedPiece& piece : game.pieces) {
        // Records off the board or of an unknown type are skipped, which keeps grid and kLetters
        // indexing in range.
        if (piece.row < 0 || piece.row > 7 || piece.col < 0 || piece.col > 7 || piece.type < kKing ||
            piece.type > kPawn) {
            continue;
        }
        grid[piece.row][piece.col] = {true, piece};
    }
    std::string fen;
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        // Columns run from 7 down to 0, writing files a to h in FEN's order.
        for (int col = 7; col >= 0; --col) {
            const Square& square = grid[row][col];
            if (!square.occupied) {
                ++empty;
                continue;
            }
            // std::exchange appends the pending run of empty squares and resets it to 0. A run
            // never exceeds 8, so one digit is enough.
            if (empty) fen += static_cast<char>('0' + std::exchange(empty, 0));
            const char letter = kLetters[square.piece.type];
            // `letter - 'a' + 'A'` uppercases a white piece's letter.
            fen += square.piece.colour == kWhite ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (row < 7) fen += '/';
    }
    // Any turn other than kWhite is written as Black.
    fen += game.turn == kWhite ? " w " : " b ";
    // A right needs a piece of that type and colour on its home square with its first-move flag
    // still set.
    auto unmoved = [&](int colour, int col, int32_t type) {
        const Square* home = HomeSquareOf(grid, colour, col, type);
        return home && home->piece.hasNotMoved;
    };
    std::string castling;
    for (int colour : {kWhite, kBlack}) {
        // An unmoved king comes first; without one, neither of that colour's rooks grants a right.
        if (!unmoved(colour, kKingCol, kKing)) continue;
        const bool black = colour == kBlack;
        if (unmoved(colour, kKingsideRookCol, kRook)) castling += black ? 'k' : 'K';
        if (unmoved(colour, kQueensideRookCol, kRook)) castling += black ? 'q' : 'Q';
    }
    fen += castling.empty() ? "-" : castling;
    // En passant is always "-", and the counters are always "0 1".
    fen += " - 0 1";
    return fen;
}

SavedGame SavedGameFromFen(const SavedGame& position, const SavedPlayer& white, const SavedPlayer& black,
                           int32_t theme) {
    SavedGame game = position;
    game.players[0] = white;
    game.players[1] = black;
    game.theme = theme;
    return game;
}

bool LooksLikeFen(std::string_view word) {
    // Slashes are counted anywhere in the word, not only in its first field.
    return std::count(word.begin(), word.end(), '/') == 7 && word.find(' ') != std::string_view::npos;
}
