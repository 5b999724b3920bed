/*
 * WritePgn checks the tags and then replays each recorded move under the game's rules, from the
 * standard start or the FEN position. Each move is named with what Replay::Play returns, and
 * LineWrapper joins these names into movetext. Tag lines are built only after every move has
 * passed, so any failure returns a PgnWrite holding just the reason. The seven fixed tags come
 * first, then SetUp and FEN when there is a start FEN, then the other tags in their given order.
 */
#include "saves/pgn.h"

#include <string>

#include "rules/check.h"
#include "saves/pgn_replay.h"

using namespace pgn;

namespace {

std::string TagLine(std::string_view name, std::string_view value) {
    // Built in steps: GCC 12 warns falsely on "[" + std::string(...) when it inlines the lot.
    std::string line = "[";
    line.append(name);
    line += " \"";
    for (const char c : value) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    return line + "\"]\n";
}

// Movetext words joined by spaces into lines of at most 80 columns.
class LineWrapper {
public:
    void Add(std::string_view word) {
        // A word moves to a new line when a space plus the word would pass 80 columns. For
        // example, at length 76 the word Nf3+ gives 76+1+4=81, so it breaks. A word longer than 80
        // still goes on its own line.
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
        // The braces stick to the first and last words, as in {castles and check}. A run of spaces
        // yields no empty word.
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
    size_t length = 0;
};

}  // namespace

bool operator==(const PgnMove& a, const PgnMove& b) {
    // Only the squares and the promotion are compared; other CMove fields, such as special, play
    // no part.
    return a.move.fromRow == b.move.fromRow && a.move.fromCol == b.move.fromCol && a.move.toRow == b.move.toRow &&
           a.move.toCol == b.move.toCol && a.promotion == b.promotion;
}

PgnWrite WritePgn(const PgnGame& game) {
    PgnWrite write;
    // The text is still empty here, because tag lines are added only after the last move.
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
        // A move after mate is refused, naming the side that lost.
        if (replay.over) return refuse(label + ": " + kColourNames[replay.turn] + " has lost; no move follows");
        if (!IsOnBoard(record.move.fromRow, record.move.fromCol) || !IsOnBoard(record.move.toRow, record.move.toCol)) {
            return refuse(label + ": the move leaves the board");
        }
        const std::string squares = SquareName(record.move.fromRow, record.move.fromCol) + " to " +
                                    SquareName(record.move.toRow, record.move.toCol);
        const std::vector<CMove> legal = replay.LegalMoves();
        const CMove* move = FindLegal(legal, record.move);
        if (!move) return refuse(label + ": the move from " + squares + " is not legal here");
        if (replay.Promotes(*move) && !IsPromotionPiece(record.promotion)) {
            return refuse(label + ": the pawn from " + squares + " needs a queen, rook, bishop or knight to become");
        }
        if (!replay.Promotes(*move) && record.promotion != kNoPromotion) {
            return refuse(label + ": the move from " + squares + " promotes no pawn");
        }
        // The label and number are read before Play, which raises the number after Black's move.
        // Black's move 12 after a comment gets 12... and White's gets 12.
        if (replay.turn == 0 || numberDue)
            movetext.Add(std::to_string(replay.number) + (replay.turn == 0 ? "." : "..."));
        const PlayedMove played = replay.Play(*move, record.promotion, legal);
        movetext.Add(played.san);
        // A comment breaks the move pair, so the next Black move repeats its number.
        numberDue = !played.comment.empty();
        if (numberDue) movetext.AddComment(played.comment);
    }
    movetext.Add(game.result);

    std::string& text = write.text;
    text += TagLine("Event", game.event);
    text += TagLine("Site", game.site);
    text += TagLine("Date", game.date);
    text += TagLine("Round", game.round);
    text += TagLine("White", game.white);
    text += TagLine("Black", game.black);
    text += TagLine("Result", game.result);
    if (!game.startFen.empty()) {
        text += TagLine("SetUp", "1");
        text += TagLine("FEN", game.startFen);
    }
    for (const PgnTag& tag : game.otherTags) text += TagLine(tag.name, tag.value);
    // A blank line separates the tags from the movetext, and the text ends with a newline.
    text += "\n" + movetext.text + "\n";
    return write;
}
