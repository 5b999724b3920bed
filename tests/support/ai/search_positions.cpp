/*
 * Reads and writes the one-line text form of search positions, and makes random search boards for
 * tests. ParseSearchPosition checks a line's four fields, then fills an emptied CBoard square by
 * square in row-major order. LoadSearchPositions runs it on each line of a file that is neither
 * empty nor a comment. SearchPositionLine writes the same form back from a board. Reading and
 * writing map letters to piece types through the shared kLetters table.
 */
#include "tests/support/ai/search_positions.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// A letter's index here is its piece type: 'k' is 0 and 'p' is 5. TypeOfLetter and
// SearchPositionLine both depend on this order.
constexpr char kLetters[] = "kqrbnp";

// The match ignores case, so 'Q' and 'q' both give 1. Any letter not in kLetters gives -1.
int TypeOfLetter(char letter) {
    for (int type = 0; type < 6; ++type)
        if (kLetters[type] == std::tolower(static_cast<unsigned char>(letter))) return type;
    return -1;
}

}  // namespace

SearchPosition ParseSearchPosition(const std::string& line) {
    std::istringstream in(line);
    SearchPosition position;
    int colour = -1;
    std::string squares, unmoved;
    // Only four fields are read, so any words after `unmoved` are ignored rather than rejected.
    if (!(in >> position.name >> colour >> squares >> unmoved) || (colour != 0 && colour != 1) ||
        squares.size() != 64 || unmoved.size() != 64)
        throw std::runtime_error("malformed search position: " + line);
    position.colour = static_cast<uint8_t>(colour);
    position.board = std::make_unique<CBoard>();
    // The board is emptied first, so the line's pieces are the only ones on it.
    position.board->ClearPieces();
    for (int i = 0; i < 64; ++i) {
        if (squares[i] == '.') continue;
        auto piece = CreatePiece(TypeOfLetter(squares[i]));
        // The unmoved flag is checked only for occupied squares. Empty squares were skipped above,
        // so any character there is accepted.
        if (!piece || (unmoved[i] != '0' && unmoved[i] != '1'))
            throw std::runtime_error("bad square " + std::to_string(i) + " in search position: " + line);
        const bool white = std::isupper(static_cast<unsigned char>(squares[i]));
        // Upper case gives colour 0 with forwardIsUp 0, and lower case gives colour 1 with
        // forwardIsUp 1.
        piece->colour = white ? 0 : 1;
        piece->forwardIsUp = white ? 0 : 1;
        piece->hasNotMoved = unmoved[i] == '1';
        // Index i is row i/8 and column i%8; for example, i = 12 is row 1, column 4.
        position.board->PutPiece(i / 8, i % 8, std::move(piece));
    }
    return position;
}

std::vector<SearchPosition> LoadSearchPositions(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<SearchPosition> positions;
    for (std::string line; std::getline(in, line);) {
        // A line of spaces is not skipped. It reaches the parser and throws, because no name can
        // be read from it.
        if (line.empty() || line[0] == '#') continue;
        // A throw here leaves the function, and the positions parsed so far are discarded.
        positions.push_back(ParseSearchPosition(line));
    }
    return positions;
}

std::string SearchPositionLine(const std::string& name, uint8_t colour, const CBoard& board) {
    std::string squares, unmoved;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const CPiece* piece = board.PieceAt(r, c);
            if (!piece) {
                squares += '.';
                unmoved += '.';
                continue;
            }
            // The piece's type is used directly as an index, so it must be 0 to 5.
            const char letter = kLetters[piece->type];
            squares += piece->colour == 0 ? static_cast<char>(std::toupper(letter)) : letter;
            unmoved += piece->hasNotMoved ? '1' : '0';
        }
    }
    // The uint8_t colour is promoted to int, so it is written as "0" or "1", not as a raw
    // character.
    return name + " " + std::to_string(colour) + " " + squares + " " + unmoved;
}

std::filesystem::path SearchPositionsFile() {
    return std::filesystem::path(CORVANE_SOURCE_DIR) / "tests" / "fixtures" / "search_positions.txt";
}

CSearchBoard RandomSearchBoard(std::mt19937& random) {
    CSearchBoard board;
    std::uniform_int_distribution<int> byte(0, 1), square(0, 63), kind(0, 5), pieceCount(1, 24);
    // Every square gets random colour and flag bytes, empty ones included.
    for (CSearchSquare& s : board.squares) {
        s.colour = static_cast<uint8_t>(byte(random));
        s.hasNotMoved = static_cast<uint8_t>(byte(random));
        s.forwardIsUp = static_cast<uint8_t>(byte(random));
    }
    const int pieces = pieceCount(random);
    // A square can be drawn more than once, so fewer than `pieces` squares may end up with a type.
    for (int i = 0; i < pieces; ++i) board.squares[square(random)].type = static_cast<uint8_t>(kind(random));
    // Usually one king each, as in a game.
    for (uint8_t colour : {0, 1}) {
        // Each colour gets a king with chance 3/4. The drawn square may already hold that colour's
        // king or be taken by the other colour's king, so zero, one or two kings per colour can
        // result.
        if (byte(random) || byte(random)) {
            CSearchSquare& king = board.squares[square(random)];
            king.type = 0;
            king.colour = colour;
        }
    }
    return board;
}
