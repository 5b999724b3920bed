// Feeds arbitrary text to the PGN reader. A record it accepts is one the writer can write, and the
// text written reads again as the same tags, moves, result and last position (pieces, first-move
// flags and side to move); writing that gives the same text again (the round trip a player relies
// on when a game kept by the game is read by it, or by another program and back).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "saves/pgn.h"

namespace {

bool SameTags(const PgnGame& a, const PgnGame& b) {
    return a.event == b.event && a.site == b.site && a.date == b.date && a.round == b.round && a.white == b.white &&
           a.black == b.black && a.result == b.result && a.startFen == b.startFen && a.otherTags == b.otherTags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PgnRead read = ReadPgn(text);
    if (!read) {
        Require(!read.error.empty(), "a refusal says why");
        return 0;
    }
    Require(read.error.empty(), "an accepted record has no error");
    Require(read.game->result == "1-0" || read.game->result == "0-1" || read.game->result == "*",
            "the result is one of the three");

    const PgnWrite written = WritePgn(*read.game);
    Require(static_cast<bool>(written), "an accepted record can be written");
    const PgnRead again = ReadPgn(written.text);
    Require(static_cast<bool>(again), "a written record reads again");
    Require(again.game->moves == read.game->moves, "the same moves come back");
    Require(again.position == read.position, "the same last position comes back");
    Require(SameTags(*again.game, *read.game), "the same tags and result come back");
    Require(WritePgn(*again.game).text == written.text, "writing again gives the same text");
    return 0;
}
