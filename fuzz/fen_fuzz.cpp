// Feeds arbitrary text to the FEN reader. A line it accepts has exactly one king a side, no pawn on
// the first or last rank and at most 64 pieces; written back as FEN it reads again as the same
// pieces, first-move flags and side to move, and writing that gives the same line (the round trip a
// player relies on when moving positions between programs).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "rules/pieces.h"
#include "saves/fen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FenRead read = ReadFen(text);
    if (!read) {
        Require(!read.error.empty(), "a refusal says why");
        return 0;
    }
    const SavedGame& position = *read.position;
    Require(position.pieces.size() <= 64, "at most 64 pieces");
    int kings[2] = {0, 0};
    for (const SavedPiece& piece : position.pieces) {
        Require(piece.row >= 0 && piece.row < 8 && piece.col >= 0 && piece.col < 8, "pieces on the board");
        Require(piece.colour < 2 && piece.type >= kKing && piece.type <= kPawn, "pieces of a known kind");
        if (piece.type == kKing) ++kings[piece.colour];
        Require(piece.type != kPawn || (piece.row != 0 && piece.row != 7), "no pawn on the first or last rank");
    }
    Require(kings[0] == 1 && kings[1] == 1, "one king a side");

    const SavedGame game = SavedGameFromFen(position, {"White", kPlayerHuman}, {"Black", kPlayerInitiate}, 2);
    const std::string written = WriteFen(game);
    const FenRead again = ReadFen(written);
    Require(static_cast<bool>(again), "a written line reads again");
    Require(again.position->pieces == position.pieces, "the same pieces and first-move flags come back");
    Require(again.position->turn == position.turn, "the same side to move comes back");
    Require(
        WriteFen(SavedGameFromFen(*again.position, {"White", kPlayerHuman}, {"Black", kPlayerInitiate}, 2)) == written,
        "writing again gives the same line");
    return 0;
}
