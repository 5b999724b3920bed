/*
 * Reads the fixture's 64-square board text into a CBoard, writes a board back in the same form,
 * and lists move destinations. Whitespace is skipped and every other character takes one square,
 * row by row. Text with too many or too few squares, or an unknown letter, throws
 * std::invalid_argument.
 */
#include "tests/support/rules/board_fixture.h"

#include <cctype>
#include <stdexcept>

namespace {

// Folds the case first, so 'K' and 'k' give the same type. Any other character gives -1, and
// BoardFromText throws when CreatePiece returns no piece.
int TypeOfLetter(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'k': return kKing;
        case 'q': return kQueen;
        case 'r': return kRook;
        case 'b': return kBishop;
        case 'n': return kKnight;
        case 'p': return kPawn;
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<CBoard> BoardFromText(const std::string& text) {
    auto board = std::make_unique<CBoard>();
    // The new board is emptied first, so only the letters in the text put pieces on it.
    board->ClearPieces();
    int index = 0;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) continue;
        // This is checked before the square is used, so the 65th non-space character throws; dots
        // count toward the 64 as well.
        if (index >= 64) throw std::invalid_argument("board text longer than 64 squares");
        const int row = index / 8;
        const int col = index % 8;
        ++index;
        // index has already advanced, so a dot still takes up its square. For example, a '.' as
        // the tenth character leaves square (1, 1) empty.
        if (ch == '.') continue;
        auto piece = CreatePiece(TypeOfLetter(ch));
        if (!piece) throw std::invalid_argument(std::string("unknown piece letter ") + ch);
        const bool white = std::isupper(static_cast<unsigned char>(ch));
        piece->colour = white ? 0 : 1;
        piece->forwardIsUp = white ? 0 : 1;
        board->PutPiece(row, col, std::move(piece));
    }
    // A text with too few squares throws here, and so does the empty string.
    if (index != 64) throw std::invalid_argument("board text shorter than 64 squares");
    return board;
}

std::string BoardToText(const CBoard& board) {
    static const char kLetters[] = "kqrbnp";
    std::string text;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = board.PieceAt(r, c);
            char letter = '.';
            if (piece) {
                letter = kLetters[piece->type];
                // Colour 0 is written in upper case; any other colour keeps the lower-case letter.
                if (piece->colour == 0) letter = static_cast<char>(std::toupper(letter));
            }
            text += letter;
        }
        text += '\n';
    }
    return text;
}

std::string Destinations(const CMoveList& list) {
    std::string text;
    for (int i = 0; i < list.count; ++i) {
        // A space goes between entries but not before the first one, so an empty list gives an
        // empty string. For example, moves to (2,3) and then (3,4) give "2,3 3,4".
        if (!text.empty()) text += ' ';
        text += std::to_string(list.moves[i]->toRow) + "," + std::to_string(list.moves[i]->toCol);
    }
    return text;
}
