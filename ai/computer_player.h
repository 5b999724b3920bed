// The computer opponent. Its first move in a new game comes from a three-way random opening
// book; every later move from the search (search.h) over its own copy of the board, run to
// completion inside one MakeMove call, after which the chosen move is played frame by frame.
#pragma once

#include <cstdint>

#include "ai/search.h"
#include "players/player.h"

class CComputerPlayer : public CPlayer {
public:
    // Skill 1, 2, 3 (Initiate, Disciple, Corvane) searches 2, 4, 6 plies.
    CComputerPlayer(CAnimationClocks& clocks, uint8_t colour, uint8_t side, const char* name, int32_t skill);

    // Once per frame on this player's turn; true on the frame its move has been completely played.
    bool MakeMove(CBoard& board, CMouse* mouse) override;

    // The first move of a new game: one of three fixed moves drawn with the standard generator
    // seeded from the tick source. Neither searched nor tested for legality.
    void PlayOpeningBook(const CBoard& board);

    // Searches `board` and, when the search records a move, puts the real generated move into
    // `move` and raises `moving`. Without a legal move nothing starts.
    void ChooseMove(CBoard& board);

    // The generated move of the piece on (fromRow, fromCol) that ends on (toRow, toCol), copied
    // into `out` (the last of several); false when there is none.
    static bool FindGeneratedMove(CBoard& board, int fromRow, int fromCol, int toRow, int toCol, CMove& out);

    static int DepthForSkill(int32_t skill);

    const SearchResult& LastSearch() const { return lastSearch; }

    int32_t depth;
    uint32_t deadline = 0;  // tick after which minimising nodes stop deepening

private:
    SearchResult lastSearch;
};
