// A side of the game. The base class plays a chosen move on the real board frame by frame
// (AdvanceMove): the piece walks its path one square at a time, its sprite animated in real time.
// The two kinds of player (human, computer) decide what to play in MakeMove.
#pragma once

#include <cstdint>
#include <string>

#include "rules/board.h"
#include "rules/move.h"

class CMouse;

// The clock of one direction code.
struct CAnimationClock {
    uint32_t startTick = 0;  // 0: not running
    int32_t startX = 0;      // sprite position when the step began
    int32_t startY = 0;
};

// One clock per direction code, shared by every player of every game in the run, because only one
// piece is ever animated at a time. The run owns them; each player is handed them.
struct CAnimationClocks {
    CAnimationClock byCode[8];
};

// Who plays a side: a person, or the computer at one of its three skills (its search depth).
enum PlayerKind : int32_t {
    kPlayerHuman = 0,
    kPlayerInitiate = 1,
    kPlayerDisciple = 2,
    kPlayerCorvane = 3,
};

class CPlayer {
public:
    static constexpr int32_t kStepArrived = 99;
    static constexpr size_t kMaxPlayerNameLength = 31;

    CPlayer(CAnimationClocks& clocks, uint8_t colour, uint8_t side, const char* name);
    virtual ~CPlayer() = default;

    // Called once per frame while it is this player's turn; true on the frame in which the move
    // has been completely played.
    virtual bool MakeMove(CBoard& board, CMouse* mouse) = 0;

    // Plays `move` (the player's own `move`, started by setting `moving`) one frame further.
    // True on the call that completes it; the caller must not touch `move` or `moving` until then.
    bool AdvanceMove(CMove& move, CBoard& board);

    CAnimationClocks& animationClocks;
    std::string name;  // at most 31 characters, as a saved game keeps it
    uint8_t colour = 0;
    bool moving = false;
    int32_t currentStep = 0;
    bool openingPending = true;
    int32_t stepIndex = 0;
    int32_t curRow = -1;
    int32_t curCol = -1;
    PlayerKind skill = kPlayerHuman;
    uint8_t side = 0;  // forwardIsUp of this player's pieces
    int32_t selCol = -1;
    int32_t selRow = -1;
    CMove move;

private:
    void AnimateStep(int code, CBoard& board);
    bool Finish();
    bool Abandon();
};
