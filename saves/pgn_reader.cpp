/*
 * Reads one game of PGN with a hand-written scanner that moves a cursor and a line counter through
 * the text. It first gathers the tags and refuses repeated ones, then moves them into the record
 * and starts the replay from the game's start or the FEN tag, then reads the movetext word by
 * word. Each move word is split into its SAN parts, matched against the replay's legal moves and
 * played, so the replay is the state that tags, moves and the final position all share. Every step
 * returns its problem as a string, empty when there is none, and the first problem ends the read.
 * ReadPgnFile checks the file and its size before passing its text to ReadPgn.
 */
#include "saves/pgn.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
#include <utility>

#include "rules/apply_move.h"
#include "rules/check.h"
#include "saves/fen.h"
#include "saves/pgn_replay.h"
#include "saves/save_names.h"

using namespace pgn;

namespace {

// ---- The reader.

// A move as SAN names it.
struct San {
    bool castling = false;
    bool queenSide = false;
    int32_t type = kPawn;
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
    // Only one mark is stripped: "Nf3++" keeps a '+' and then fails the square check below.
    if (!word.empty() && (word.back() == '+' || word.back() == '#')) word.remove_suffix(1);
    if (word == "O-O" || word == "O-O-O") {
        san.castling = true;
        // "O-O-O" is the only castling word with five characters.
        san.queenSide = word.size() == 5;
        return san;
    }
    if (word.size() < 2) return std::nullopt;
    if (IsOneOf(word[0], kPieceLetters)) {
        // The piece type is the letter's index in kPieceLetters.
        san.type = static_cast<int32_t>(std::strchr(kPieceLetters, word[0]) - kPieceLetters);
        word.remove_prefix(1);
    } else if (word.size() >= 4 && word[word.size() - 2] == '=') {
        if (!IsOneOf(word.back(), "QRBN")) return std::nullopt;
        san.promotion = static_cast<int32_t>(std::strchr(kPieceLetters, word.back()) - kPieceLetters);
        word.remove_suffix(2);
    }
    // What is left must end in the destination square; the characters before it are the
    // disambiguation and the capture mark.
    if (word.size() < 2 || !IsFile(word[word.size() - 2]) || !IsRank(word.back())) return std::nullopt;
    san.toCol = ColOfFile(word[word.size() - 2]);
    san.toRow = RowOfRank(word.back());
    std::string_view from = word.substr(0, word.size() - 2);
    // The 'x' is only stripped; whether the destination holds a piece is never checked.
    const bool capture = !from.empty() && from.back() == 'x';
    if (capture) from.remove_suffix(1);
    if (san.type == kPawn) {
        // A pawn names its file only when it captures, and then it must.
        if (capture ? from.size() != 1 || !IsFile(from[0]) : !from.empty()) return std::nullopt;
        // A pawn's start column is always set and its start row is left at -1: "exd5" gives the e
        // file, "d4" gives the d file.
        san.fromCol = capture ? ColOfFile(from[0]) : san.toCol;
        return san;
    }
    // File before rank, as SAN orders them: "Nbd7", "R1e2" and "Qh4e1" all parse; anything left
    // over, as in "Nbb7", is refused.
    if (!from.empty() && IsFile(from[0])) {
        san.fromCol = ColOfFile(from[0]);
        from.remove_prefix(1);
    }
    if (!from.empty() && IsRank(from[0])) {
        san.fromRow = RowOfRank(from[0]);
        from.remove_prefix(1);
    }
    return from.empty() ? std::optional<San>(san) : std::nullopt;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A word as it may be shown in a message: quoted, unprintable bytes escaped, a long one cut.
std::string Shown(std::string_view word) {
    // A word of 32 characters or fewer is quoted whole; a longer one shows its first 32 and "...".
    constexpr size_t kShownLength = 32;
    if (word.size() <= kShownLength) return QuotedName(word);
    return QuotedName(word.substr(0, kShownLength)) + "...";
}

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
    // Index of the next byte not yet read.
    size_t at = 0;
    // The line of the byte at 'at', counted by the '\n' bytes passed.
    int line = 1;
    Replay replay;
    // Once set, any further word is refused, since a record holds one game.
    std::optional<std::string> result;  // the result token, once read
};

// Stops at the first byte that is neither whitespace nor the start of a comment; an empty return
// means no problem, even at the end of the text.
std::string PgnReader::SkipSpaceAndComments() {
    while (at < text.size()) {
        const char c = text[at];
        if (IsSpace(c)) {
            line += c == '\n';
            ++at;
        } else if (c == ';') {
            while (at < text.size() && text[at] != '\n') ++at;
        } else if (c == '{') {
            const int opened = line;
            // The first '}' closes the comment, so braces inside it are not nested.
            const size_t end = text.find('}', at);
            // The error names the line where the comment opened, not the end of the text.
            if (end == std::string_view::npos) return "line " + std::to_string(opened) + ": a comment { is not closed";
            // Line breaks inside the comment still count, so later messages name the right line.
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
            if (at + 1 >= text.size() || (text[at + 1] != '"' && text[at + 1] != '\\')) {
                return AtLine() + "the value of the tag " + tag.name + " escapes only \\\" and \\\\";
            }
            // at is moved to the escaped byte so the loop's ++at steps past it.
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
    // SetUp and FEN are held until every tag is seen, since they may come in either order.
    std::optional<std::string> setUp, fen;
    int fenLine = 0;
    for (auto& [tag, tagLine] : tags) {
        const std::string where = "line " + std::to_string(tagLine) + ": ";
        // The six tags with fields of their own other than Result take any value.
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
            if (!IsResult(tag.value)) return where + ResultProblem(tag.value);
            game.result = tag.value;
        } else if (tag.name == "SetUp") {
            if (tag.value != "0" && tag.value != "1") return where + "the SetUp tag is \"0\" or \"1\"";
            setUp = tag.value;
        } else if (tag.name == "FEN") {
            if (tag.value.empty()) return where + "the FEN tag is empty";
            fen = tag.value;
            fenLine = tagLine;
        } else {
            game.otherTags.push_back(std::move(tag));
        }
    }
    if (setUp == "1" && !fen) return "the SetUp tag \"1\" asks for a FEN tag, and there is none";
    if (setUp == "0" && fen) return "the SetUp tag \"0\" says there is no FEN tag, and there is one";
    if (fen) game.startFen = *fen;
    // Start runs even without a FEN tag; an empty startFen starts from the game's own position.
    if (std::string problem = replay.Start(game.startFen); !problem.empty()) {
        return "line " + std::to_string(fenLine) + ": " + problem;
    }
    return {};
}

std::string PgnReader::PlayWord(std::string_view word, PgnGame& game) {
    // The label is taken before the move is played, so every message names the move being read.
    const std::string label = replay.Label();
    // Annotations are checked first, so "Nf3!" is reported as annotated rather than as no move.
    if (word.find_first_of("!?") != std::string_view::npos) {
        return label + ": " + Shown(word) + " carries an annotation (! or ?), which is not read";
    }
    const std::optional<San> san = ParseSan(word);
    if (!san) return label + ": " + Shown(word) + " is not a move";
    if (replay.over) return label + ": " + kColourNames[replay.turn] + " has lost; no move follows";

    // The candidates point into legal, which must outlive them and is handed to Play as well.
    const std::vector<CMove> legal = replay.LegalMoves();
    std::vector<const CMove*> candidates;
    for (const CMove& move : legal) {
        const bool castling = IsCastling(replay.board, move);
        // A castling word matches only castling moves on the named side; any other word never
        // matches a castling move.
        if (san->castling) {
            if (castling && CastlesQueenSide(move) == san->queenSide) candidates.push_back(&move);
            continue;
        }
        // Every legal move starts on a piece, so PieceAt's result is dereferenced here.
        if (castling || replay.board.PieceAt(move.fromRow, move.fromCol)->type != san->type) continue;
        if (move.toRow != san->toRow || move.toCol != san->toCol) continue;
        if ((san->fromRow >= 0 && move.fromRow != san->fromRow) || (san->fromCol >= 0 && move.fromCol != san->fromCol))
            continue;
        candidates.push_back(&move);
    }
    if (candidates.empty()) return label + ": " + std::string(word) + " is not legal here";
    if (candidates.size() > 1) {
        // With knights on b8 and f6, "Nd7" is refused with " (from b8 or f6)".
        std::string from;
        for (const CMove* move : candidates) {
            from += from.empty() ? " (from " : " or ";
            from += SquareName(move->fromRow, move->fromCol);
        }
        return label + ": " + std::string(word) + " is ambiguous here" + from + ")";
    }
    const CMove& move = *candidates.front();
    // The promotion is judged only after the move is chosen, since only the move tells whether the
    // pawn reaches its last row.
    if (replay.Promotes(move) && san->promotion == kNoPromotion) {
        return label + ": " + std::string(word) + " needs the piece the pawn becomes: =Q, =R, =B or =N";
    }
    if (!replay.Promotes(move) && san->promotion != kNoPromotion)
        return label + ": " + std::string(word) + " is not legal here";
    // The record keeps the generator's own move, path and all, before the replay plays it.
    game.moves.push_back({move, san->promotion});
    replay.Play(move, san->promotion, legal);
    return {};
}

std::string PgnReader::ReadMovetext(PgnGame& game) {
    for (;;) {
        if (std::string problem = SkipSpaceAndComments(); !problem.empty()) return problem;
        if (at >= text.size()) return {};
        const char c = text[at];
        // After the result token, a '[' means a second game; before it, a tag misplaced among the
        // moves.
        if (c == '[') {
            return AtLine() +
                   (result ? "another game starts here, and a record holds one game" : "a tag among the moves");
        }
        if (c == '(' || c == ')') return AtLine() + "variations ( ... ) are not read";
        const size_t start = at;
        while (at < text.size() && !IsSpace(text[at]) && !IsOneOf(text[at], "{;[()")) ++at;
        std::string_view word = text.substr(start, at - start);
        // The word is read first so the message can show it.
        if (result) return AtLine() + Shown(word) + " follows the result, and a record holds one game";
        if (word[0] == '$') return AtLine() + "annotation glyphs such as " + Shown(word) + " are not read";
        if (word == "1-0" || word == "0-1" || word == "*") {
            result = word;
            continue;
        }
        if (word == "1/2-1/2") return AtLine() + ResultProblem(word);
        // A move number, "12." or "12...", may stand alone or before its move.
        const size_t digits = std::min(word.find_first_not_of("0123456789"), word.size());
        // The digits must be followed by '.', so a bare "12" goes on to PlayWord and is refused as
        // no move.
        if (digits > 0 && digits < word.size() && word[digits] == '.') {
            uint64_t number = 0;
            // A number too large for uint64_t fails from_chars and gets the same refusal as one
            // out of order.
            const auto [end, error] = std::from_chars(word.data(), word.data() + digits, number);
            if (error != std::errc{} || number != replay.number) {
                return AtLine() + "the move number " + Shown(word.substr(0, digits)) + " stands where " +
                       replay.Label() + " is due";
            }
            // "12...Nf6" keeps "Nf6"; "12." alone leaves nothing and reading goes on.
            word.remove_prefix(std::min(word.find_first_not_of('.', digits), word.size()));
            if (word.empty()) continue;
        }
        if (std::string problem = PlayWord(word, game); !problem.empty()) return problem;
    }
}

PgnRead PgnReader::Read() {
    PgnRead read;
    // The lambda moves read out, so it is called only as the last step of a return.
    auto refuse = [&read](std::string problem) {
        read.error = std::move(problem);
        return std::move(read);
    };
    if (text.starts_with("\xEF\xBB\xBF")) at = 3;  // a UTF-8 byte order mark
    PgnGame game;
    std::vector<std::pair<PgnTag, int>> tags;
    std::set<std::string> names;
    for (;;) {
        if (std::string problem = SkipSpaceAndComments(); !problem.empty()) return refuse(problem);
        // The tag section ends at the first byte that is not '['; the movetext starts there.
        if (at >= text.size() || text[at] != '[') break;
        PgnTag tag;
        // The line is taken before ReadTag moves the cursor, so TakeTags can name where each tag
        // stood.
        const int tagLine = line;
        if (std::string problem = ReadTag(tag); !problem.empty()) return refuse(problem);
        if (!names.insert(tag.name).second) return refuse(AtLine() + "the tag " + tag.name + " is given twice");
        tags.emplace_back(std::move(tag), tagLine);
    }
    // Text that is empty, or only whitespace and comments, holds no game; movetext without tags is
    // read.
    if (at >= text.size() && tags.empty()) return refuse("the text holds no game");
    // Taken from the names, because game.result defaults to "*" and a Result tag of "*" could not
    // be told apart from a missing one.
    const bool resultTagged = names.contains("Result");
    if (std::string problem = TakeTags(tags, game); !problem.empty()) return refuse(problem);
    if (std::string problem = ReadMovetext(game); !problem.empty()) return refuse(problem);
    if (!result) return refuse("the moves end without a result (1-0, 0-1 or *): the record may have lost its end");
    // For example, [Result "1-0"] with moves ending in "*" is refused.
    if (resultTagged && game.result != *result) {
        return refuse("the Result tag says " + game.result + ", the moves end in " + *result);
    }
    // The result token decides the result even when no Result tag was given.
    game.result = *result;
    read.position = PositionOf(replay);
    read.game = std::move(game);
    return read;
}

}  // namespace

PgnRead ReadPgn(std::string_view text) { return PgnReader(text).Read(); }

PgnRead ReadPgnFile(const std::filesystem::path& file) {
    PgnRead read;
    const std::string name = file.string() + ": ";
    // Errors from the checks below are prefixed with the file's name, as are those from ReadPgn
    // further down.
    auto refuse = [&read, &name](const char* problem) {
        read.error = name + problem;
        return std::move(read);
    };
    // The error_code overloads report failures instead of throwing; exists then returns false.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return refuse("there is no such file");
    if (std::filesystem::is_directory(file, ec)) return refuse("is a folder, not a file");
    if (!std::filesystem::is_regular_file(file, ec)) return refuse("is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse("cannot be opened");
    // One byte more than the largest file read, so a longer one is told apart without reading it all.
    std::string text(kMaxPgnFileSize + 1, '\0');
    // A short file stops the read at its end and sets failbit rather than badbit, so only bad()
    // means a read error.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return refuse("cannot be read");
    text.resize(static_cast<size_t>(in.gcount()));
    // A file of exactly 1 MiB fills the buffer to the limit and is read; one byte more reaches
    // kMaxPgnFileSize + 1 and is refused.
    if (text.size() > kMaxPgnFileSize) return refuse("is larger than 1 MiB, which no game's record is");
    read = ReadPgn(text);
    if (!read) read.error = name + read.error;
    return read;
}
