// Plays the computer against itself, deterministically (the clock is driven by hand, so the
// opening book draws the same moves every run), and prints positions met on the way in the
// search-position format (search_positions.h): a spread over the game's phases plus positions
// with a check or a pawn one step from promotion. Names tell castling still possible.
//   corvane-selfplay > tests/fixtures/search_positions.txt
#include <cstdio>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "core/tick.h"
#include "rules/check.h"
#include "tests/support/ai/search_positions.h"

namespace {

struct Game {
    int whiteSkill;
    int blackSkill;
    uint32_t clockStart;  // seeds the opening book
    int maxPlies;
    const char* start = nullptr;  // 64 squares as in the positions file; none: a new game
};

// Endgames to play on from (White to move); pawns on their start rows have not moved, nothing
// else has.
constexpr const char* kQueenAgainstPawns =
    "...k...."
    "..p..p.."
    "........"
    "........"
    "........"
    "....Q..."
    "........"
    "...K....";
constexpr const char* kRookEnding =
    "...k...."
    ".r...p.."
    "......p."
    "........"
    "...P...."
    ".....P.."
    "R....P.."
    "....K...";
constexpr const char* kMinorPieces =
    "..k....."
    "pp...p.."
    "..n....."
    "....b..."
    "...B...."
    "..N....."
    "PP...PP."
    "....K...";
constexpr const char* kPawnRace =
    "........"
    "..P..k.."
    "........"
    "........"
    "........"
    "........"
    ".....p.K"
    "........";
constexpr const char* kRookAgainstBareKing =
    "....k..."
    "........"
    "........"
    "........"
    "........"
    "........"
    "R......."
    "...K....";

void SetUpStart(CBoard& board, const char* start) {
    std::string unmoved;
    for (int i = 0; i < 64; ++i) {
        const char square = start[i];
        const bool pawnAtHome = (square == 'P' && i / 8 == 6) || (square == 'p' && i / 8 == 1);
        unmoved += square == '.' ? '.' : pawnAtHome ? '1' : '0';
    }
    board.CopyFrom(*ParseSearchPosition("start 0 " + std::string(start) + " " + unmoved).board);
}

struct Candidate {
    std::string name;
    uint8_t colour;
    CBoard board;
    bool Is(const char* kind) const { return name.find(kind) != std::string::npos; }
};

// A computer's pawn on its last row becomes a queen.
void PromotePawns(CBoard& board) {
    for (int c = 0; c < 8; ++c) {
        for (auto [row, forwardIsUp] : {std::pair{0, 0}, std::pair{7, 1}}) {
            const CPiece* piece = board.PieceAt(row, c);
            if (!piece || piece->type != kPawn || piece->forwardIsUp != forwardIsUp) continue;
            auto queen = CreatePiece(kQueen);
            queen->colour = piece->colour;
            queen->forwardIsUp = piece->forwardIsUp;
            board.PutPiece(row, c, std::move(queen));
        }
    }
}

int PieceCount(const CBoard& board) {
    int count = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) count += board.PieceAt(r, c) != nullptr;
    return count;
}

bool PawnAboutToPromote(const CBoard& board, uint8_t colour) {
    for (int c = 0; c < 8; ++c) {
        for (int row : {1, 6}) {
            const CPiece* piece = board.PieceAt(row, c);
            if (piece && piece->type == kPawn && piece->colour == colour && row == (piece->forwardIsUp ? 6 : 1))
                return true;
        }
    }
    return false;
}

bool CanStillCastle(const CBoard& board, uint8_t colour) {
    for (int r : {0, 7}) {
        const CPiece* king = board.PieceAt(r, 3);
        if (!king || king->type != kKing || king->colour != colour || !king->hasNotMoved) continue;
        for (int c : {0, 7}) {
            const CPiece* rook = board.PieceAt(r, c);
            if (rook && rook->type == kRook && rook->colour == colour && rook->hasNotMoved) return true;
        }
    }
    return false;
}

// The position's name: game, ply and what kind of position it is.
std::string PositionName(const CBoard& board, uint8_t colour, int game, int ply) {
    CBoard copy;
    copy.CopyFrom(board);
    const int pieces = PieceCount(board);
    const char* phase = pieces <= 14 ? "endgame" : ply < 12 ? "opening" : "middlegame";
    char name[96];
    std::snprintf(name, sizeof name, "g%d-ply%d%s%s%s-%s", game, ply, IsInCheck(colour, copy) ? "-check" : "",
                  PawnAboutToPromote(board, colour) ? "-promotion" : "",
                  CanStillCastle(board, colour) ? "-castling" : "", phase);
    return name;
}

// Plays one game; returns its positions before each searched move.
std::vector<Candidate> PlayGame(const Game& game, int index) {
    Tick::Set(game.clockStart);
    CAnimationClocks clocks;  // each game is a run of its own
    CBoard board;
    board.SetUpPieces(1);
    CComputerPlayer white(clocks, 0, 0, "White", game.whiteSkill);
    CComputerPlayer black(clocks, 1, 1, "Black", game.blackSkill);
    if (game.start) {
        SetUpStart(board, game.start);
        white.openingPending = black.openingPending = false;
    }
    std::vector<Candidate> positions;
    uint8_t turn = 0;
    for (int ply = 0; ply < game.maxPlies; ++ply) {
        PromotePawns(board);
        if (IsCheckmated(turn, board)) break;
        CComputerPlayer& player = turn ? black : white;
        if (!player.openingPending) {
            Candidate candidate{PositionName(board, turn, index, ply), turn, {}};
            candidate.board.CopyFrom(board);
            positions.push_back(std::move(candidate));
        }
        bool done = false;
        for (int frame = 0; frame < 1000 && !done; ++frame) {
            done = player.MakeMove(board, nullptr);
            if (!done && !player.moving) break;  // no legal move: the game would wait for ever
            Tick::Advance(20);
        }
        if (!done) break;
        turn = !turn;
    }
    return positions;
}

}  // namespace

int main() {
    const Game games[] = {
        {2, 1, 1001, 200},
        {1, 2, 2002, 200},
        {2, 2, 3003, 200},
        {1, 1, 4004, 200},
        {3, 2, 5005, 120},
        {2, 3, 6006, 120},
        {3, 1, 7007, 300},
        {1, 3, 8008, 300},
        {3, 2, 1000, 60, kQueenAgainstPawns},
        {2, 3, 1000, 60, kRookEnding},
        {3, 3, 1000, 60, kMinorPieces},
        {2, 2, 1000, 30, kPawnRace},
        {3, 1, 1000, 40, kRookAgainstBareKing},
    };
    std::printf("# Positions from games of the computer against itself (corvane-selfplay).\n");
    std::printf("# name colour board unmoved\n");
    int index = 0;
    for (const Game& game : games) {
        const auto positions = PlayGame(game, index++);
        // A spread over the game (the 1st, 21st and 61st searched positions) and the first two
        // positions with a check and with a pawn about to promote.
        int checks = 0, promotions = 0;
        for (size_t i = 0; i < positions.size(); ++i) {
            const Candidate& p = positions[i];
            bool take = i == 0 || i == 20 || i == 60;
            if (p.Is("-check") && checks < 2) take = true, ++checks;
            else if (p.Is("-promotion") && promotions < 2) take = true, ++promotions;
            if (take) std::printf("%s\n", SearchPositionLine(p.name, p.colour, p.board).c_str());
        }
    }
    return 0;
}
