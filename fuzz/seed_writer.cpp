// Writes the seed corpora of the fuzz targets into the folder given (fuzz/corpus): saved games made
// by the codec from real positions, and saves lists as the game writes them and as other editors
// might. Run it again and commit the result when the formats change:
//   build-fuzz/corvane-fuzz-seeds fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "players/player.h"
#include "rules/board.h"
#include "rules/perft.h"
#include "saves/saved_game.h"

namespace fs = std::filesystem;

namespace {

class NamedPlayer : public CPlayer {
public:
    NamedPlayer(CAnimationClocks& clocks, uint8_t playerColour, const char* playerName, int32_t playerSkill)
        : CPlayer(clocks, playerColour, playerColour, playerName) {
        skill = static_cast<PlayerKind>(playerSkill);
    }
    bool MakeMove(CBoard&, CMouse*) override { return false; }
};

// Plays the move of the piece on (fromRow, fromCol) that ends on (toRow, toCol), as a game would.
bool Play(CBoard& board, int fromRow, int fromCol, int toRow, int toCol) {
    CPiece* piece = board.PieceAt(fromRow, fromCol);
    if (!piece) return false;
    const auto moves = piece->GetMoves(board);
    for (int i = 0; i < moves->count; ++i) {
        if (moves->moves[i]->toRow == toRow && moves->moves[i]->toCol == toCol) {
            PlayMoveToCompletion(board, *moves->moves[i]);
            return true;
        }
    }
    return false;
}

// An opening of four moves and a knight taking a pawn: Black to move.
bool PlayOpening(CBoard& board) {
    return Play(board, 6, 4, 4, 4) && Play(board, 1, 4, 3, 4) && Play(board, 7, 6, 5, 5) && Play(board, 0, 1, 2, 2) &&
           Play(board, 5, 5, 3, 4);
}

// Kings, a rook and two pawns that have moved.
void SetUpEnding(CBoard& board) {
    board.ClearPieces();
    struct Placed {
        int row, col;
        uint8_t colour;
        int32_t type;
    };
    for (const Placed& p : {Placed{0, 3, 1, kKing}, Placed{2, 6, 1, kPawn}, Placed{7, 3, 0, kKing},
                            Placed{5, 1, 0, kPawn}, Placed{6, 0, 0, kRook}}) {
        auto piece = CreatePiece(p.type);
        piece->colour = p.colour;
        piece->forwardIsUp = p.colour;
        piece->hasNotMoved = p.type == kKing;
        board.PutPiece(p.row, p.col, std::move(piece));
    }
}

bool Save(const fs::path& file, const SavedGame& game) {
    std::string error;
    if (WriteSavedGame(file, game, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    std::fprintf(stderr, "%s: cannot be written\n", file.string().c_str());
    return false;
}

bool WriteSavedGames(const fs::path& folder) {
    CBoard board;
    board.SetUpPieces(1);
    CAnimationClocks clocks;  // the players only lend their names and skills
    const NamedPlayer ada(clocks, 0, "Ada", 0);
    const NamedPlayer initiate(clocks, 1, "Initiate", 1);
    bool written = Save(folder / "start.sav", SavedGameFromBoard(board, ada, initiate, 0, 1, 0));

    if (!PlayOpening(board)) {
        std::fprintf(stderr, "the opening could not be played\n");
        return false;
    }
    const NamedPlayer disciple(clocks, 1, "Disciple", 2);
    written &= Save(folder / "midgame.sav", SavedGameFromBoard(board, ada, disciple, 0, 3, 1));
    const NamedPlayer corvane(clocks, 1, "Corvane", 3);
    written &= Save(folder / "tournament.sav", SavedGameFromBoard(board, ada, corvane, 1, 2, 1));

    SetUpEnding(board);
    const NamedPlayer longWhite(clocks, 0, "A name of thirty-one characters", 0);
    const NamedPlayer longBlack(clocks, 1, "Another name, thirty-one chars.", 2);
    written &= Save(folder / "ending_long_names.sav", SavedGameFromBoard(board, longWhite, longBlack, 0, 2, 0));

    board.ClearPieces();
    written &= Save(folder / "no_pieces.sav", SavedGameFromBoard(board, ada, corvane, 0, 1, 0));
    return written;
}

bool WriteSavesLists(const fs::path& folder) {
    return WriteText(folder / "crlf.csl", "Save\r\nMy Game\r\nSave\r\n") &&
           WriteText(folder / "lf.csl", "Save\nMy Game\n") &&
           WriteText(folder / "empty_lines.csl", "\r\n\nSave\r\n\r\n\nLast") &&
           WriteText(folder / "long_lines.csl", std::string(40, 'n') + "\r\n" + std::string(31, 'm') + "\r\n" +
                                                    std::string(32, 'k') + "\nshort\r") &&
           WriteText(folder / "mixed.csl", "Tournament\r\nFree play\nTwo players\r\n\r\nLast game");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane-fuzz-seeds CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    std::error_code ec;
    fs::create_directories(corpus / "saved_game", ec);
    fs::create_directories(corpus / "saves_list", ec);
    const bool written = WriteSavedGames(corpus / "saved_game") && WriteSavesLists(corpus / "saves_list");
    return written ? 0 : 1;
}
