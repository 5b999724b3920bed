/*
 * Writes and reads PGN records of this game's variant, replaying every move under the rules in
 * both directions. Replay holds a rules board, the side to move and the move number. It lists
 * legal moves, plays them, and names each in SAN with its check or mate mark, plus a comment where
 * the rules part from standard chess. WritePgn checks the tags, starts the replay from the start
 * FEN, and checks each recorded move against the legal list. It then emits the tag lines and the
 * wrapped, numbered movetext. PgnReader walks the text with a cursor and line counter, reading
 * tags (TakeTags files them and starts the replay), then movetext, matching each SAN word to one
 * legal move.
 */
#include "saves/pgn.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
#include <utility>

#include "rules/apply_move.h"
#include "rules/board.h"
#include "rules/check.h"
#include "rules/pieces.h"
#include "saves/fen.h"
#include "saves/save_names.h"

namespace {

// Indexed by colour, 0 for White and 1 for Black, as Replay's `turn` is.
constexpr const char* kColourNames[2] = {"White", "Black"};
constexpr char kPieceLetters[] = "KQRBN";  // by PieceType; a pawn has none
constexpr size_t kLineLength = 80;
// The tags the record keeps in its own fields. An extra tag under one of these names is refused on
// writing, and the reader files them itself.
constexpr std::array<const char*, 9> kReservedTags = {"Event", "Site",   "Date",  "Round", "White",
                                                      "Black", "Result", "SetUp", "FEN"};

// Column 0 is file h and column 7 file a; row 0 is rank 8. SquareName(7, 0) gives "h1".
char FileOf(int col) { return static_cast<char>('h' - col); }
char RankOf(int row) { return static_cast<char>('8' - row); }
std::string SquareName(int row, int col) { return {FileOf(col), RankOf(row)}; }
bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }
// The '\0' test is needed because strchr would match a NUL at the set's terminator.
bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

bool IsPromotionPiece(int32_t type) { return type == kQueen || type == kRook || type == kBishop || type == kKnight; }

bool IsCastling(const CBoard& board, const CMove& move) {
    const CPiece* piece = board.PieceAt(move.fromRow, move.fromCol);
    // A king move whose `special` is 1 is taken as castling.
    return piece && piece->type == kKing && move.special == 1;
}

// The king goes toward column 7, the side of the a-file rook: O-O-O. Toward column 0 (the h-file
// rook) it is O-O.
bool CastlesQueenSide(const CMove& move) { return move.toCol > move.fromCol; }

// The FEN line's fields, split at spaces as the FEN reader splits them.
std::vector<std::string_view> FenFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    // Splits exactly as the FEN reader does, so the indices match the fields ReadFen checked.
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        const size_t end = std::min(line.find(' ', at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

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

    // For example "move 12 (Black)".
    std::string Label() const { return "move " + std::to_string(number) + " (" + kColourNames[turn] + ")"; }

    CBoard board;
    // 0 is White and 1 is Black, the side to move.
    uint8_t turn = 0;
    // The full-move number; Play raises it after each Black move.
    uint64_t number = 1;
    bool over = false;  // the side to move has lost: no move may follow

private:
    std::string Disambiguation(const CMove& move, int32_t type, const std::vector<CMove>& legal) const;
    std::string CastlingComment(const CMove& move);
};

std::string Replay::Start(const std::string& fen) {
    // An empty FEN means the standard starting position; this branch never fails.
    if (fen.empty()) {
        board.SetUpPieces(1);
        return {};
    }
    const FenRead read = ReadFen(fen);
    if (!read) return "the FEN tag cannot start a game: " + read.error;
    // ReadFen has already checked the FEN, so *read.position is set here. The players are left
    // empty because only the pieces are placed.
    PlaceSavedPieces(SavedGameFromFen(*read.position, {}, {}, 1), board);
    turn = read.position->turn;
    // Indexing fields[5] is in range because ReadFen refused any line without exactly six fields.
    const std::vector<std::string_view> fields = FenFields(fen);  // the six the reader has checked
    // ReadFen checked the move number as an unsigned value from 1, so it fits `number`.
    std::from_chars(fields[5].data(), fields[5].data() + fields[5].size(), number);
    const std::string_view passed = fields[3];
    if (passed != "-") {
        // The square a pawn has just passed: under this game's rules any enemy piece ending its
        // move there takes that pawn, so the target is kept, when a double step can explain it.
        const int col = 'h' - passed[0];
        const int passedRow = '8' - passed[1];
        // Row 5 is rank 3, which White's pawns pass; row 2 is rank 6, Black's.
        const uint8_t pawnColour = passedRow == 5 ? 0 : 1;  // White's pawns pass rank 3
        // The double-stepped pawn stands one step beyond the passed square. For "e3": column 3,
        // passed row 5, so a white pawn must be on row 4 (e4), e3 and e2 must be empty, and Black
        // must be to move.
        const int step = pawnColour == 0 ? -1 : 1;
        const CPiece* pawn = board.PieceAt(passedRow + step, col);
        if (turn == pawnColour || !pawn || pawn->type != kPawn || pawn->colour != pawnColour ||
            board.PieceAt(passedRow, col) || board.PieceAt(passedRow - step, col)) {
            return "the FEN tag's en-passant square " + std::string(passed) + " follows no double step of a " +
                   (pawnColour == 0 ? "white" : "black") + " pawn";
        }
        // The board's en-passant fields hold the double-stepped pawn's own square, not the passed
        // square.
        board.enPassantRow = passedRow + step;
        board.enPassantCol = col;
    }
    const uint8_t other = !turn;
    // A position where the side that has just moved is still in check is refused.
    if (IsInCheck(other, board)) {
        return std::string("the FEN tag's position has ") + kColourNames[other] + " in check with " +
               kColourNames[turn] + " to move";
    }
    // IsCheckmated is also true for a side that cannot move without being in check, as Play's
    // stalemate comment shows. In either case no move may follow.
    over = IsCheckmated(turn, board);
    return {};
}

// Scans the board row by row for the mover's pieces and copies every generated move that passes
// LeavesKingInCheck. A piece whose GetMoves gives no list contributes nothing.
std::vector<CMove> Replay::LegalMoves() {
    std::vector<CMove> legal;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            CPiece* piece = board.PieceAt(r, c);
            if (!piece || piece->colour != turn) continue;
            const auto list = piece->GetMoves(board);
            if (!list) continue;
            for (int i = 0; i < list->count; ++i) {
                const CMove& move = *list->moves[i];
                if (!LeavesKingInCheck(board, piece, r, c, move.toRow, move.toCol)) legal.push_back(move);
            }
        }
    }
    return legal;
}

bool Replay::Promotes(const CMove& move) const {
    const CPiece* piece = board.PieceAt(move.fromRow, move.fromCol);
    // The last row depends on the pawn's direction: row 7 when it moves up, else row 0.
    return piece && piece->type == kPawn && move.toRow == (piece->forwardIsUp ? 7 : 0);
}

// The start square's file, rank or both, as far as needed to tell the move from another legal
// move of the same kind of piece onto the same square: the file when it differs from all of
// theirs, else the rank when that does, else both.
std::string Replay::Disambiguation(const CMove& move, int32_t type, const std::vector<CMove>& legal) const {
    bool others = false, sameFile = false, sameRank = false;
    for (const CMove& other : legal) {
        if (other.toRow != move.toRow || other.toCol != move.toCol) continue;
        // The move itself is not its own rival.
        if (other.fromRow == move.fromRow && other.fromCol == move.fromCol) continue;
        const CPiece* piece = board.PieceAt(other.fromRow, other.fromCol);
        // Only pieces of the same type compete. A castling king move is written O-O and never
        // needs disambiguation.
        if (!piece || piece->type != type || IsCastling(board, other)) continue;
        others = true;
        // For rooks on a1 and a5 both reaching a3, the files match but the ranks do not, so "1" is
        // written. For rooks on a1 and h1 reaching d1, the file "a" is enough.
        sameFile |= other.fromCol == move.fromCol;
        sameRank |= other.fromRow == move.fromRow;
    }
    if (!others) return {};
    if (!sameFile) return {FileOf(move.fromCol)};
    if (!sameRank) return {RankOf(move.fromRow)};
    return SquareName(move.fromRow, move.fromCol);
}

// The rules let the king castle out of check and across an attacked square; standard chess lets
// it do neither. Into check it cannot go under either.
std::string Replay::CastlingComment(const CMove& move) {
    CPiece* king = board.PieceAt(move.fromRow, move.fromCol);
    // The square between the king's start and end; a king going from column 3 to column 1 crosses
    // column 2.
    const int crossedCol = (move.fromCol + move.toCol) / 2;
    const bool outOfCheck = IsInCheck(turn, board);
    // This must run before ApplyMove. It asks whether the king, stopped on the crossed square,
    // would stand attacked.
    const bool across = LeavesKingInCheck(board, king, move.fromRow, move.fromCol, move.fromRow, crossedCol);
    if (!outOfCheck && !across) return {};
    std::string comment = "castles ";
    if (outOfCheck) comment += "out of check";
    if (outOfCheck && across) comment += " and ";
    if (across) comment += "across the attacked square " + SquareName(move.fromRow, crossedCol);
    return comment + ", which standard chess does not allow";
}

PlayedMove Replay::Play(const CMove& move, int32_t promotion, const std::vector<CMove>& legal) {
    PlayedMove played;
    // `type` is copied now because a promotion changes the piece on the target square.
    CPiece& mover = *board.PieceAt(move.fromRow, move.fromCol);
    const int32_t type = mover.type;
    if (IsCastling(board, move)) {
        played.san = CastlesQueenSide(move) ? "O-O-O" : "O-O";
        played.comment = CastlingComment(move);
        ApplyMove(board, move);
    } else {
        // A piece already on the target means a capture; a legal move never lands on one of the
        // mover's own pieces.
        const bool standing = board.PieceAt(move.toRow, move.toCol) != nullptr;  // never one of the mover's
        // Disambiguation reads the board, so it must run before ApplyMove. A pawn never gets it,
        // because a capturing pawn writes its file below.
        const std::string from = type == kPawn ? std::string() : Disambiguation(move, type, legal);
        // The en-passant square is named now, before taking or moving clears it.
        const std::string passedPawn = SquareName(board.enPassantRow, board.enPassantCol);
        // ApplyMove takes a double-stepped pawn before anything else; taking it first here tells
        // whether it was taken, and ApplyMove then finds the target cleared.
        const bool tookPassed = TakeDoubleSteppedPawn(board, move, mover);
        ApplyMove(board, move);
        // The pawn becomes the chosen piece only after ApplyMove has put it on its last row.
        if (promotion != kNoPromotion) PromotePawn(board, move.toRow, move.toCol, promotion);

        const bool capture = standing || tookPassed;
        if (type == kPawn) {
            // A capturing pawn writes its start file and "x", as in "exd5". A quiet pawn move is
            // only its target square.
            if (capture) played.san = {FileOf(move.fromCol), 'x'};
        } else {
            played.san = kPieceLetters[type] + from + (capture ? "x" : "");
        }
        played.san += SquareName(move.toRow, move.toCol);
        // For example "e8=Q"; kPieceLetters turns the PieceType into its letter.
        if (promotion != kNoPromotion) played.san += std::string("=") + kPieceLetters[promotion];
        if (tookPassed) {
            // A pawn here steps diagonally only onto an occupied square, so its capture on the
            // passed square is never standard en passant (a step onto the empty square right after
            // the double step); no other piece takes en passant at all.
            played.comment = std::string(standing ? "also takes" : "takes") + " the pawn on " + passedPawn +
                             " on the square it passed, which standard en passant " +
                             (type == kPawn ? "would not allow here" : "allows a pawn alone");
        }
    }

    const uint8_t next = !turn;
    // Checkmated here means the next side has no legal move. That is a loss under these rules, so
    // '#' is written even without check.
    if (IsCheckmated(next, board)) {
        played.san += '#';
        over = true;
        if (!IsInCheck(next, board)) {
            if (!played.comment.empty()) played.comment += "; ";
            played.comment += std::string(kColourNames[next]) +
                              " cannot move and is not in check: a loss here, stalemate and a draw in standard "
                              "chess";
        }
    } else if (IsInCheck(next, board)) {
        played.san += '+';
    }
    // The move number rises after Black's move, so the next White move opens a new number.
    if (turn == 1) ++number;
    turn = next;
    return played;
}

// The legal move with the squares of `move`; none when it is not legal.
const CMove* FindLegal(const std::vector<CMove>& legal, const CMove& move) {
    // Matches on the four squares only. The promotion is checked separately by the callers, and
    // the returned pointer is valid while `legal` lives.
    for (const CMove& candidate : legal) {
        if (candidate.fromRow == move.fromRow && candidate.fromCol == move.fromCol && candidate.toRow == move.toRow &&
            candidate.toCol == move.toCol) {
            return &candidate;
        }
    }
    return nullptr;
}

// Turns the replay's board back into saved records, row by row, keeping each piece's first-move
// flag. The players are left at their defaults.
SavedGame PositionOf(const Replay& replay) {
    SavedGame position;
    position.turn = replay.turn;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = replay.board.PieceAt(r, c);
            if (piece) position.pieces.push_back({r, c, piece->colour, piece->type, piece->hasNotMoved});
        }
    }
    return position;
}

// ---- Tags, the same rules for the writer and the reader.

bool IsResult(std::string_view result) { return result == "1-0" || result == "0-1" || result == "*"; }

std::string ResultProblem(std::string_view result) {
    // Draws are refused outright, since the message states the game has none.
    if (result == "1/2-1/2") return "this game has no draws: 1/2-1/2 cannot be its result";
    return "the result " + QuotedName(result) + " is none of 1-0, 0-1 and *";
}

bool IsTagName(std::string_view name) {
    // A tag name is a letter followed by letters, digits or '_'. The unsigned casts keep bytes
    // above 127 valid for the ctype calls.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

bool IsReservedTag(std::string_view name) {
    for (const char* reserved : kReservedTags)
        if (name == reserved) return true;
    return false;
}

bool HasControlCharacter(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 include tab and line breaks, so no tag value can break its tag line.
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

std::string TagProblem(const PgnGame& game) {
    // The result is checked first, then the six text fields and the FEN, then each extra tag in
    // order.
    if (!IsResult(game.result)) return ResultProblem(game.result);
    const std::pair<const char*, const std::string*> fields[] = {
        {"Event", &game.event}, {"Site", &game.site},   {"Date", &game.date},    {"Round", &game.round},
        {"White", &game.white}, {"Black", &game.black}, {"FEN", &game.startFen},
    };
    for (const auto& [name, value] : fields) {
        if (HasControlCharacter(*value)) return std::string("the ") + name + " tag holds a control character";
    }
    // The set holds views of names owned by `game`, which outlives this loop.
    std::set<std::string_view> names;
    for (const PgnTag& tag : game.otherTags) {
        if (!IsTagName(tag.name))
            return "the tag name " + QuotedName(tag.name) + " is not a letter and then letters, digits or _";
        if (IsReservedTag(tag.name)) return "the tag " + tag.name + " is one of the record's own";
        // insert's `second` is false when the name is already in the set.
        if (!names.insert(tag.name).second) return "the tag " + tag.name + " is given twice";
        if (HasControlCharacter(tag.value)) return "the " + tag.name + " tag holds a control character";
    }
    return {};
}

std::string TagLine(std::string_view name, std::string_view value) {
    std::string line = "[" + std::string(name) + " \"";
    for (const char c : value) {
        // Only quote and backslash are escaped, each with a backslash, as ReadTag reads them back:
        // a"b becomes "a\"b".
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    return line + "\"]\n";
}

// Movetext words joined by spaces into lines of at most 80 columns.
class LineWrapper {
public:
    void Add(std::string_view word) {
        // A word goes on the current line after a space if it fits in 80 columns, else it starts a
        // new line. At length 78 the word "e4" needs 81, so it wraps. A single word longer than 80
        // still goes whole onto its own line.
        if (length > 0 && length + 1 + word.size() > kLineLength) {
            text += '\n';
            length = 0;
        } else if (length > 0) {
            text += ' ';
            ++length;
        }
        text += word;
        length += word.size();
    }
    // A comment may break between its words.
    void AddComment(std::string_view comment) {
        // The brace joins the first word and the closing brace the last, so "castles out of check"
        // becomes "{castles", "out", "of", "check}". Runs of spaces produce no empty words.
        std::string word = "{";
        for (const char c : comment) {
            if (c != ' ') {
                word += c;
            } else if (!word.empty()) {
                Add(word);
                word.clear();
            }
        }
        Add(word + "}");
    }
    std::string text;

private:
    // Columns already used on the current line.
    size_t length = 0;
};

}  // namespace

bool operator==(const PgnMove& a, const PgnMove& b) {
    // Only the squares and the promotion count; other CMove fields are not compared.
    return a.move.fromRow == b.move.fromRow && a.move.fromCol == b.move.fromCol && a.move.toRow == b.move.toRow &&
           a.move.toCol == b.move.toCol && a.promotion == b.promotion;
}

PgnWrite WritePgn(const PgnGame& game) {
    PgnWrite write;
    // Each refusal returns the record with only `error` set and no text.
    auto refuse = [&write](std::string problem) {
        write.error = std::move(problem);
        return write;
    };
    if (std::string problem = TagProblem(game); !problem.empty()) return refuse(problem);
    Replay replay;
    if (std::string problem = replay.Start(game.startFen); !problem.empty()) return refuse(problem);

    LineWrapper movetext;
    bool numberDue = true;  // before every White move, and a Black one that opens the text or follows a comment
    for (const PgnMove& record : game.moves) {
        const std::string label = replay.Label();
        // Once a side has lost, any further recorded move is refused.
        if (replay.over) return refuse(label + ": " + kColourNames[replay.turn] + " has lost; no move follows");
        // Checking the board bounds first keeps SquareName from building a non-square name for the
        // messages.
        if (!IsOnBoard(record.move.fromRow, record.move.fromCol) || !IsOnBoard(record.move.toRow, record.move.toCol)) {
            return refuse(label + ": the move leaves the board");
        }
        const std::string squares = SquareName(record.move.fromRow, record.move.fromCol) + " to " +
                                    SquareName(record.move.toRow, record.move.toCol);
        const std::vector<CMove> legal = replay.LegalMoves();
        const CMove* move = FindLegal(legal, record.move);
        if (!move) return refuse(label + ": the move from " + squares + " is not legal here");
        // The promotion must agree with the move: a queen, rook, bishop or knight when a pawn
        // reaches its last row, and none otherwise.
        if (replay.Promotes(*move) && !IsPromotionPiece(record.promotion)) {
            return refuse(label + ": the pawn from " + squares + " needs a queen, rook, bishop or knight to become");
        }
        if (!replay.Promotes(*move) && record.promotion != kNoPromotion) {
            return refuse(label + ": the move from " + squares + " promotes no pawn");
        }
        // A White move always carries its number, as "12.". A Black move carries "12..." only when
        // numberDue is set.
        if (replay.turn == 0 || numberDue)
            movetext.Add(std::to_string(replay.number) + (replay.turn == 0 ? "." : "..."));
        const PlayedMove played = replay.Play(*move, record.promotion, legal);
        movetext.Add(played.san);
        // After a comment, PGN numbers the next move again, even Black's.
        numberDue = !played.comment.empty();
        if (numberDue) movetext.AddComment(played.comment);
    }
    // The result is the last word of the movetext.
    movetext.Add(game.result);

    std::string& text = write.text;
    text += TagLine("Event", game.event);
    text += TagLine("Site", game.site);
    text += TagLine("Date", game.date);
    text += TagLine("Round", game.round);
    text += TagLine("White", game.white);
    text += TagLine("Black", game.black);
    text += TagLine("Result", game.result);
    // SetUp and FEN are written only for a start other than the standard one.
    if (!game.startFen.empty()) {
        text += TagLine("SetUp", "1");
        text += TagLine("FEN", game.startFen);
    }
    for (const PgnTag& tag : game.otherTags) text += TagLine(tag.name, tag.value);
    // A blank line separates the tags from the movetext, and the text ends with a newline.
    text += "\n" + movetext.text + "\n";
    return write;
}

namespace {

// ---- The reader.

// A move as SAN names it.
struct San {
    bool castling = false;
    bool queenSide = false;
    int32_t type = kPawn;
    // Board coordinates like the rules'. Every other field is set by ParseSan, and the target
    // square is always given.
    int fromRow = -1;  // -1: not given
    int fromCol = -1;
    int toRow = 0;
    int toCol = 0;
    int32_t promotion = kNoPromotion;
};

// Piece moves: [KQRBN][file][rank][x]square; pawn moves: square or file x square, then =Q, =R,
// =B or =N; castling O-O and O-O-O. One + or # may follow.
std::optional<San> ParseSan(std::string_view word) {
    San san;
    // One trailing + or # is dropped; whether the move really gives check or mate is not compared.
    if (!word.empty() && (word.back() == '+' || word.back() == '#')) word.remove_suffix(1);
    if (word == "O-O" || word == "O-O-O") {
        san.castling = true;
        san.queenSide = word.size() == 5;
        return san;
    }
    // Anything this short that is not castling cannot hold a target square.
    if (word.size() < 2) return std::nullopt;
    // A leading piece letter makes a piece move. Otherwise it is a pawn move, which alone may end
    // in a promotion such as "e8=Q".
    if (IsOneOf(word[0], kPieceLetters)) {
        san.type = static_cast<int32_t>(std::strchr(kPieceLetters, word[0]) - kPieceLetters);
        word.remove_prefix(1);
    } else if (word.size() >= 4 && word[word.size() - 2] == '=') {
        if (!IsOneOf(word.back(), "QRBN")) return std::nullopt;
        // The promotion letter's offset in kPieceLetters is its PieceType.
        san.promotion = static_cast<int32_t>(std::strchr(kPieceLetters, word.back()) - kPieceLetters);
        word.remove_suffix(2);
    }
    if (word.size() < 2 || !IsFile(word[word.size() - 2]) || !IsRank(word.back())) return std::nullopt;
    // "e4" gives column 'h'-'e' = 3 and row '8'-'4' = 4.
    san.toCol = 'h' - word[word.size() - 2];
    san.toRow = '8' - word.back();
    std::string_view from = word.substr(0, word.size() - 2);
    // The 'x' is only removed; whether a piece move really captures is not compared against it.
    const bool capture = !from.empty() && from.back() == 'x';
    if (capture) from.remove_suffix(1);
    if (san.type == kPawn) {
        // A pawn names its file only when it captures, and then it must.
        if (capture ? from.size() != 1 || !IsFile(from[0]) : !from.empty()) return std::nullopt;
        // A quiet pawn moves straight, so its start column is the target's; the start row stays
        // unknown.
        san.fromCol = capture ? 'h' - from[0] : san.toCol;
        return san;
    }
    // An optional start file, then an optional start rank, give "Nbd2", "R1a3" or "Qh4e1".
    if (!from.empty() && IsFile(from[0])) {
        san.fromCol = 'h' - from[0];
        from.remove_prefix(1);
    }
    if (!from.empty() && IsRank(from[0])) {
        san.fromRow = '8' - from[0];
        from.remove_prefix(1);
    }
    // Any other character left over means the word is not SAN.
    return from.empty() ? std::optional<San>(san) : std::nullopt;
}

// ASCII whitespace is spelled out so no locale changes the answer.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A word as it may be shown in a message: quoted, unprintable bytes escaped, a long one cut.
std::string Shown(std::string_view word) {
    constexpr size_t kShownLength = 32;
    if (word.size() <= kShownLength) return QuotedName(word);
    return QuotedName(word.substr(0, kShownLength)) + "...";
}

// Reads one game from `text` with a cursor `at` and a 1-based line count. The text is a view, so
// the caller's string must outlive the reader, as it does in ReadPgn and ReadPgnFile.
class PgnReader {
public:
    explicit PgnReader(std::string_view pgn) : text(pgn) {}
    PgnRead Read();

private:
    std::string SkipSpaceAndComments();
    std::string ReadTag(PgnTag& tag);
    std::string TakeTags(std::vector<std::pair<PgnTag, int>>& tags, PgnGame& game);
    std::string ReadMovetext(PgnGame& game);
    std::string PlayWord(std::string_view word, PgnGame& game);
    std::string AtLine() const { return "line " + std::to_string(line) + ": "; }

    std::string_view text;
    size_t at = 0;
    int line = 1;
    Replay replay;
    // Set when 1-0, 0-1 or * is read in the movetext. Any word after it is refused.
    std::optional<std::string> result;  // the result token, once read
};

std::string PgnReader::SkipSpaceAndComments() {
    while (at < text.size()) {
        const char c = text[at];
        if (IsSpace(c)) {
            // Only '\n' counts a line, so "\r\n" endings count once.
            line += c == '\n';
            ++at;
        } else if (c == ';') {
            while (at < text.size() && text[at] != '\n') ++at;
        } else if (c == '{') {
            const int opened = line;
            // Brace comments do not nest and end at the first '}'. The newlines inside are
            // counted, and an unclosed one is reported at the line where it opened.
            const size_t end = text.find('}', at);
            if (end == std::string_view::npos) return "line " + std::to_string(opened) + ": a comment { is not closed";
            for (size_t i = at; i < end; ++i) line += text[i] == '\n';
            at = end + 1;
        } else {
            break;
        }
    }
    return {};
}

// [Name "value"], the value's quote and backslash escaped by a backslash, on one line.
std::string PgnReader::ReadTag(PgnTag& tag) {
    // The caller has seen '[' at `at`.
    ++at;  // '['
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const size_t nameStart = at;
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '"' && text[at] != ']') ++at;
    tag.name = text.substr(nameStart, at - nameStart);
    if (!IsTagName(tag.name)) {
        return AtLine() + "the tag name " + Shown(tag.name) + " is not a letter and then letters, digits or _";
    }
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at >= text.size() || text[at] != '"')
        return AtLine() + "the tag " + tag.name + " needs a value in double quotes";
    ++at;
    for (;; ++at) {
        if (at >= text.size()) return AtLine() + "the value of the tag " + tag.name + " is not closed with \"";
        const char c = text[at];
        if (c == '"') break;
        if (c == '\\') {
            // A backslash must escape a quote or a backslash. A trailing lone backslash is refused
            // as well.
            if (at + 1 >= text.size() || (text[at + 1] != '"' && text[at + 1] != '\\')) {
                return AtLine() + "the value of the tag " + tag.name + " escapes only \\\" and \\\\";
            }
            // Skips the backslash and keeps the escaped character.
            tag.value += text[++at];
        } else if (HasControlCharacter(std::string_view(&text[at], 1))) {
            return AtLine() + "the value of the tag " + tag.name + " holds a control character or a line break";
        } else {
            tag.value += c;
        }
    }
    ++at;  // the closing quote
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at >= text.size() || text[at] != ']') return AtLine() + "the tag " + tag.name + " is not closed with ]";
    ++at;
    return {};
}

// Puts the tags read into the record and sets up the start position.
std::string PgnReader::TakeTags(std::vector<std::pair<PgnTag, int>>& tags, PgnGame& game) {
    // SetUp and FEN are only noted in the loop, because tags may come in any order. Their
    // agreement is checked after it.
    std::optional<std::string> setUp, fen;
    int fenLine = 0;
    for (auto& [tag, tagLine] : tags) {
        const std::string where = "line " + std::to_string(tagLine) + ": ";
        std::string* field = tag.name == "Event"   ? &game.event
                             : tag.name == "Site"  ? &game.site
                             : tag.name == "Date"  ? &game.date
                             : tag.name == "Round" ? &game.round
                             : tag.name == "White" ? &game.white
                             : tag.name == "Black" ? &game.black
                                                   : nullptr;
        if (field) {
            *field = std::move(tag.value);
        } else if (tag.name == "Result") {
            // A Result tag is checked with the same rule as the writer's, and its line is named in
            // any error.
            if (!IsResult(tag.value)) return where + ResultProblem(tag.value);
            game.result = tag.value;
        } else if (tag.name == "SetUp") {
            if (tag.value != "0" && tag.value != "1") return where + "the SetUp tag is \"0\" or \"1\"";
            setUp = tag.value;
        } else if (tag.name == "FEN") {
            // An empty FEN is refused, since an empty startFen means the standard start.
            if (tag.value.empty()) return where + "the FEN tag is empty";
            fen = tag.value;
            fenLine = tagLine;
        } else {
            game.otherTags.push_back(std::move(tag));
        }
    }
    // A FEN without any SetUp tag is accepted.
    if (setUp == "1" && !fen) return "the SetUp tag \"1\" asks for a FEN tag, and there is none";
    if (setUp == "0" && fen) return "the SetUp tag \"0\" says there is no FEN tag, and there is one";
    if (fen) game.startFen = *fen;
    // With no FEN, Start sets up the standard start and cannot fail, so fenLine is set whenever a
    // problem is reported.
    if (std::string problem = replay.Start(game.startFen); !problem.empty()) {
        return "line " + std::to_string(fenLine) + ": " + problem;
    }
    return {};
}

std::string PgnReader::PlayWord(std::string_view word, PgnGame& game) {
    const std::string label = replay.Label();
    // Words carrying ! or ? are refused rather than stripped.
    if (word.find_first_of("!?") != std::string_view::npos) {
        return label + ": " + Shown(word) + " carries an annotation (! or ?), which is not read";
    }
    const std::optional<San> san = ParseSan(word);
    if (!san) return label + ": " + Shown(word) + " is not a move";
    // The lost-side check comes after parsing, so a malformed word is reported as such first.
    if (replay.over) return label + ": " + kColourNames[replay.turn] + " has lost; no move follows";

    const std::vector<CMove> legal = replay.LegalMoves();
    std::vector<const CMove*> candidates;
    for (const CMove& move : legal) {
        const bool castling = IsCastling(replay.board, move);
        if (san->castling) {
            // A castling word matches only castling moves toward its side.
            if (castling && CastlesQueenSide(move) == san->queenSide) candidates.push_back(&move);
            continue;
        }
        // Every legal move starts from one of the mover's pieces, so PieceAt is never null here.
        if (castling || replay.board.PieceAt(move.fromRow, move.fromCol)->type != san->type) continue;
        if (move.toRow != san->toRow || move.toCol != san->toCol) continue;
        // A start file or rank the word gives must match; one it omits matches any.
        if ((san->fromRow >= 0 && move.fromRow != san->fromRow) || (san->fromCol >= 0 && move.fromCol != san->fromCol))
            continue;
        candidates.push_back(&move);
    }
    if (candidates.empty()) return label + ": " + std::string(word) + " is not legal here";
    // With knights on b1 and f3, "Nd2" lists "(from b1 or f3)".
    if (candidates.size() > 1) {
        std::string from;
        for (const CMove* move : candidates) {
            from += from.empty() ? " (from " : " or ";
            from += SquareName(move->fromRow, move->fromCol);
        }
        return label + ": " + std::string(word) + " is ambiguous here" + from + ")";
    }
    const CMove& move = *candidates.front();
    // A promoting pawn move must name its piece, and a move that promotes nothing must not.
    if (replay.Promotes(move) && san->promotion == kNoPromotion) {
        return label + ": " + std::string(word) + " needs the piece the pawn becomes: =Q, =R, =B or =N";
    }
    if (!replay.Promotes(move) && san->promotion != kNoPromotion)
        return label + ": " + std::string(word) + " is not legal here";
    // The record stores the rules' own move and is replayed as the writer would replay it. The SAN
    // that Play returns is not needed here.
    game.moves.push_back({move, san->promotion});
    replay.Play(move, san->promotion, legal);
    return {};
}

std::string PgnReader::ReadMovetext(PgnGame& game) {
    for (;;) {
        if (std::string problem = SkipSpaceAndComments(); !problem.empty()) return problem;
        if (at >= text.size()) return {};
        const char c = text[at];
        // A '[' after the result means a second game; before the result, it is a tag among the
        // moves.
        if (c == '[') {
            return AtLine() +
                   (result ? "another game starts here, and a record holds one game" : "a tag among the moves");
        }
        if (c == '(' || c == ')') return AtLine() + "variations ( ... ) are not read";
        const size_t start = at;
        while (at < text.size() && !IsSpace(text[at]) && !IsOneOf(text[at], "{;[()")) ++at;
        std::string_view word = text.substr(start, at - start);
        // Skipping and the checks above leave at least one character here, so word[0] is safe.
        if (result) return AtLine() + Shown(word) + " follows the result, and a record holds one game";
        if (word[0] == '$') return AtLine() + "annotation glyphs such as " + Shown(word) + " are not read";
        if (word == "1-0" || word == "0-1" || word == "*") {
            result = word;
            continue;
        }
        if (word == "1/2-1/2") return AtLine() + ResultProblem(word);
        // A move number, "12." or "12...", may stand alone or before its move.
        const size_t digits = std::min(word.find_first_not_of("0123456789"), word.size());
        // Handles "12.", "12..." and "12...Nf3". A bare "12" with no dot goes on to PlayWord and
        // is refused as no move.
        if (digits > 0 && digits < word.size() && word[digits] == '.') {
            uint64_t number = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + digits, number);
            // The number must equal the replay's current move number; from_chars fails on values
            // too large for it.
            if (error != std::errc{} || number != replay.number) {
                return AtLine() + "the move number " + Shown(word.substr(0, digits)) + " stands where " +
                       replay.Label() + " is due";
            }
            // Removes the digits and every dot, leaving the move or nothing.
            word.remove_prefix(std::min(word.find_first_not_of('.', digits), word.size()));
            if (word.empty()) continue;
        }
        if (std::string problem = PlayWord(word, game); !problem.empty()) return problem;
    }
}

PgnRead PgnReader::Read() {
    PgnRead read;
    auto refuse = [&read](std::string problem) {
        read.error = std::move(problem);
        return std::move(read);
    };
    // A UTF-8 byte order mark before the first tag is skipped.
    if (text.starts_with("\xEF\xBB\xBF")) at = 3;  // a UTF-8 byte order mark
    PgnGame game;
    std::vector<std::pair<PgnTag, int>> tags;
    std::set<std::string> names;
    for (;;) {
        if (std::string problem = SkipSpaceAndComments(); !problem.empty()) return refuse(problem);
        // Tags are read until the first character that is not '['; the movetext starts there.
        if (at >= text.size() || text[at] != '[') break;
        PgnTag tag;
        const int tagLine = line;
        if (std::string problem = ReadTag(tag); !problem.empty()) return refuse(problem);
        // Tags fit on one line, so the current line is the duplicate tag's own.
        if (!names.insert(tag.name).second) return refuse(AtLine() + "the tag " + tag.name + " is given twice");
        tags.emplace_back(std::move(tag), tagLine);
    }
    // A text of only whitespace and comments is refused here.
    if (at >= text.size() && tags.empty()) return refuse("the text holds no game");
    // Noted before TakeTags consumes the tags. The Result tag is compared with the movetext only
    // when one was given.
    const bool resultTagged = names.contains("Result");
    if (std::string problem = TakeTags(tags, game); !problem.empty()) return refuse(problem);
    if (std::string problem = ReadMovetext(game); !problem.empty()) return refuse(problem);
    if (!result) return refuse("the moves end without a result (1-0, 0-1 or *): the record may have lost its end");
    if (resultTagged && game.result != *result) {
        return refuse("the Result tag says " + game.result + ", the moves end in " + *result);
    }
    // The movetext's result is the one stored.
    game.result = *result;
    // The game's final position, as the replay left it.
    read.position = PositionOf(replay);
    read.game = std::move(game);
    return read;
}

}  // namespace

PgnRead ReadPgn(std::string_view text) { return PgnReader(text).Read(); }

PgnRead ReadPgnFile(const std::filesystem::path& file) {
    PgnRead read;
    const std::string name = file.string() + ": ";
    auto refuse = [&read, &name](const char* problem) {
        read.error = name + problem;
        return std::move(read);
    };
    std::error_code ec;
    // Each query reports failure through `ec` rather than throwing; a failed query counts as a
    // false answer.
    if (!std::filesystem::exists(file, ec)) return refuse("there is no such file");
    if (std::filesystem::is_directory(file, ec)) return refuse("is a folder, not a file");
    if (!std::filesystem::is_regular_file(file, ec)) return refuse("is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse("cannot be opened");
    // One byte more than the largest file read, so a longer one is told apart without reading it all.
    std::string text(kMaxPgnFileSize + 1, '\0');
    // A shorter file stops the read with eof and failbit, not badbit, so only a real read error is
    // refused next.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return refuse("cannot be read");
    // gcount gives the bytes actually read, which is the file's size when it fits.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxPgnFileSize) return refuse("is larger than 1 MiB, which no game's record is");
    read = ReadPgn(text);
    // Puts the file's name before the reader's error.
    if (!read) read.error = name + read.error;
    return read;
}
