// Feeds arbitrary bytes to the saved-game reader. A refused file must say why; an accepted one
// must be a game the board can hold, encode back to bytes of the same length that decode to the
// same record, and restore onto a board that saves back to the same pieces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "players/player.h"
#include "rules/board.h"
#include "saves/saved_game.h"

namespace {

// Only the name and skill of a player are saved; how it would move does not matter here.
class RecordedPlayer : public CPlayer {
public:
    // The skill is set after the base is built, so SavedGameFromBoard reads back exactly the
    // stored value.
    RecordedPlayer(CAnimationClocks& clocks, uint8_t colour, const SavedPlayer& saved)
        : CPlayer(clocks, colour, colour, saved.name.c_str()) {
        skill = saved.skill;
    }
    // Never asked to move here; returning false keeps the board untouched.
    bool MakeMove(CBoard&, CMouse*) override { return false; }
};

// Checks every field against the ranges the board and the file format allow, before anything
// indexes the board with them.
void CheckFields(const SavedGame& game) {
    for (const SavedPlayer& player : game.players) {
        // One byte of the stored name field is kept for its terminating NUL, hence kSavedNameSize
        // - 1.
        Require(player.name.size() <= kSavedNameSize - 1, "a name holds at most 31 characters");
        Require(player.name.find('\0') == std::string::npos, "a name ends at its NUL");
        Require(player.skill >= 0 && player.skill <= 3, "skills are 0..3");
    }
    Require(game.turn <= 1, "the turn is 0 or 1");
    Require(game.pieces.size() <= kMaxSavedPieces, "at most 64 pieces");
    // Marks each occupied square to catch duplicates; rows and columns are checked just before
    // indexing it, so the order of the two checks matters.
    bool taken[8][8] = {};
    for (const SavedPiece& piece : game.pieces) {
        Require(piece.row >= 0 && piece.row < 8 && piece.col >= 0 && piece.col < 8, "every square on the board");
        Require(!taken[piece.row][piece.col], "no two pieces on one square");
        taken[piece.row][piece.col] = true;
        Require(piece.type >= kKing && piece.type <= kPawn, "types are 0..5");
        Require(piece.colour <= 1 && piece.hasNotMoved <= 1, "colour and moved flag are 0 or 1");
    }
}

// Decode, encode, decode: a field the decoder accepts but the encoder drops or changes shows up as
// a length or record mismatch.
void CheckReencoding(const SavedGame& game, size_t originalSize) {
    const std::vector<uint8_t> bytes = EncodeSavedGame(game);
    Require(bytes.size() == originalSize, "re-encoding keeps the file's length");
    const SavedGameRead again = DecodeSavedGame(bytes);
    Require(static_cast<bool>(again), "a re-encoded game is accepted");
    Require(*again.game == game, "a re-encoded game decodes to the same record");
}

// The file may list pieces in any order; sorting by row, then column, matches the order the
// resaved pieces are compared in. The copy leaves the game's own list as read.
std::vector<SavedPiece> InBoardOrder(std::vector<SavedPiece> pieces) {
    std::sort(pieces.begin(), pieces.end(),
              [](const SavedPiece& a, const SavedPiece& b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); });
    return pieces;
}

void CheckPlacement(const SavedGame& game) {
    CBoard board;
    // A full starting set stands on the board first, so a stale piece left behind by placement
    // would show up in the resaved list.
    board.SetUpPieces(1);  // whatever stood there must go
    PlaceSavedPieces(game, board);
    for (const SavedPiece& saved : game.pieces) {
        const CPiece* piece = board.PieceAt(saved.row, saved.col);
        Require(piece != nullptr, "every stored piece is placed");
        // For example a piece with colour 1 must have forwardIsUp set to 1.
        Require(piece->forwardIsUp == saved.colour, "Black advances toward row 7, White toward row 0");
        Require(piece->x == board.TileX(saved.row, saved.col) + CBoard::kSpriteOffsetX &&
                    piece->y == board.TileY(saved.row, saved.col) + CBoard::kSpriteOffsetY,
                "a placed piece's sprite stands on its square");
    }
    CAnimationClocks clocks;
    const RecordedPlayer first(clocks, 0, game.players[0]);
    const RecordedPlayer second(clocks, 1, game.players[1]);
    // Tournament flag, theme and turn pass straight through, so only pieces and players are
    // actually compared.
    const SavedGame resaved = SavedGameFromBoard(board, first, second, game.tournamentGame, game.theme, game.turn);
    Require(resaved.pieces == InBoardOrder(game.pieces), "the board holds exactly the stored pieces");
    Require(resaved.players[0] == game.players[0] && resaved.players[1] == game.players[1],
            "players save back as they were read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SavedGameRead read = DecodeSavedGame(std::span<const uint8_t>(data, size));
    if (!read) {
        Require(!read.error.empty(), "a refusal says why");
        return 0;
    }
    Require(read.error.empty(), "an accepted game carries no error");
    // Fields are checked before placement so CheckPlacement only ever sees rows and columns 0 to
    // 7.
    CheckFields(*read.game);
    // The input's size is passed so the re-encoded bytes can be compared with the file's length.
    CheckReencoding(*read.game, size);
    CheckPlacement(*read.game);
    return 0;
}
