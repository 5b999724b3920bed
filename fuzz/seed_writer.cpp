// Writes the seed corpora of the fuzz targets into the folder given (fuzz/corpus): saved games made
// by the codec from real positions, saves lists as the game writes them and as other editors
// might, and games as PGN, as the writer writes them and as other programs might. Run it again and
// commit the result when the formats change:
//   build-fuzz/corvane-fuzz-seeds fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "players/player.h"
#include "rules/board.h"
#include "rules/perft.h"
#include "saves/pgn.h"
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

// Games that show each kind of move: the text as another program might write it, and the same
// game as the writer writes it.
bool WritePgnGames(const fs::path& folder) {
    struct Game {
        const char* name;
        const char* text;
    };
    const Game games[] = {
        {"opening",
         "[Event \"Free play\"]\n[White \"Ann\"]\n[Black \"Initiate\"]\n[Result \"*\"]\n\n"
         "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. O-O f6 6. d4 exd4 7. Nxd4 c5 *"},
        {"passed_square", "1. e4 Nc6 2. Nc3 Ne5 3. f4 Nxf3+ 4. Nxf3 e6 5. Bc4 Be7 6. O-O Nf6 7. d3 O-O *"},
        {"pawn_takes_passed",
         "[SetUp \"1\"]\n[FEN \"4k3/3p4/8/2p5/3PP3/8/8/4K3 b - - 0 1\"]\n\n"
         "1... d5 2. exd5 cxd4 3. Kd2 Kd7 *"},
        {"castling_out_of_check", "[FEN \"r3k2r/8/8/8/1b6/8/8/R3K2R w KQkq - 0 12\"]\n12. O-O-O O-O 13. Kb1 Rf2 *"},
        {"promotions",
         "[FEN \"1r2k3/P6P/8/8/8/8/p6p/4K3 w - - 0 40\"]\n"
         "40. axb8=N a1=Q+ 41. Kd2 h1=R 42. h8=B Rh2+ 43. Kd3 Qd1+ 0-1"},
        {"mate", "{Scholar's mate} 1.e4 e5 2.Qh5 Nc6 3.Bc4 Nf6 4.Qxf7# 1-0"},
        {"en_passant_field", "[FEN \"4k3/8/8/8/4P3/8/8/3nK3 b - e3 0 1\"]\r\n\r\n1... Nxe3 2. Kf2 *\r\n"},
        {"bare_king", "[FEN \"7k/8/8/6Q1/8/8/8/4K3 w - - 0 1\"]\n1. Qg6# 1-0"},
    };
    bool written = true;
    for (const Game& game : games) {
        const PgnRead read = ReadPgn(game.text);
        const PgnWrite pgn = read ? WritePgn(*read.game) : PgnWrite{{}, read.error};
        if (!pgn) {
            std::fprintf(stderr, "%s: %s\n", game.name, pgn.error.c_str());
            written = false;
            continue;
        }
        written &= WriteText(folder / (std::string(game.name) + "_as_given.pgn"), game.text) &&
                   WriteText(folder / (std::string(game.name) + ".pgn"), pgn.text);
    }
    return written;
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
    fs::create_directories(corpus / "pgn", ec);
    const bool written = WriteSavedGames(corpus / "saved_game") && WriteSavesLists(corpus / "saves_list") &&
                         WritePgnGames(corpus / "pgn");
    return written ? 0 : 1;
}
