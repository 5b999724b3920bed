#include "players/player.h"

#include <cstring>
#include <utility>

#include "core/tick.h"
#include "rules/apply_move.h"

CPlayer::CPlayer(CAnimationClocks& clocks, uint8_t playerColour, uint8_t playerSide, const char* playerName)
    : animationClocks(clocks), colour(playerColour), side(playerSide) {
    // A saved game keeps 31 characters of a name: a longer one is cut where the file would cut it.
    if (playerName) name.assign(playerName, ::strnlen(playerName, kMaxPlayerNameLength));
}

bool CPlayer::Finish() {
    moving = false;
    curRow = curCol = -1;
    stepIndex = 0;
    return true;
}

// A move that does not fit the board (no piece on its square, a path leaving the board) is
// dropped rather than played, so the player can choose again.
bool CPlayer::Abandon() {
    Finish();
    return false;
}

void CPlayer::AnimateStep(int code, CBoard& board) {
    CPiece& piece = *board.squares[curRow][curCol].piece;
    const int targetRow = curRow + kDirectionRowChange[code];
    const int targetCol = curCol + kDirectionColChange[code];
    CAnimationClock& clock = animationClocks.byCode[code];
    const uint32_t now = Tick::Now();
    if (clock.startTick == 0) {
        clock.startTick = now;
        clock.startX = piece.x;
        clock.startY = piece.y;
    }
    const int32_t t = static_cast<int32_t>(Tick::Since(clock.startTick, now));
    // One screen unit per millisecond across, half a unit down or up; the half is computed in
    // floating point and truncated toward zero before it is applied, so up and down are symmetric.
    const int32_t half = static_cast<int32_t>(0.5 * t);
    const int32_t movedX[8] = {clock.startX, clock.startX + t, clock.startX + t, clock.startX + t,
                               clock.startX, clock.startX - t, clock.startX - t, clock.startX - t};
    const int32_t up = clock.startY - half;
    const int32_t down = clock.startY + half;
    const int32_t movedY[8] = {up, up, clock.startY, down, down, down, clock.startY, up};
    piece.x = movedX[code];
    piece.y = movedY[code];

    const CBoardSquare& target = board.squares[targetRow][targetCol];
    const int32_t restX = target.x + CBoard::kSpriteOffsetX;
    const int32_t restY = target.y + CBoard::kSpriteOffsetY;
    bool arrived = false;
    switch (code) {
        case 0:
        case 1:
        case 7: arrived = piece.y < restY; break;
        case 3:
        case 4:
        case 5: arrived = piece.y > restY; break;
        case 2: arrived = piece.x > restX; break;
        case 6: arrived = piece.x < restX; break;
    }
    if (!arrived) return;
    ApplyStep(board, curRow, curCol, code);
    currentStep = kStepArrived;
    clock.startTick = 0;
}

bool CPlayer::AdvanceMove(CMove& m, CBoard& board) {
    if (!moving) return false;
    if (curRow == -1) {
        curRow = m.fromRow;
        curCol = m.fromCol;
        stepIndex = 0;
    }
    if (!IsOnBoard(curRow, curCol) || !board.squares[curRow][curCol].piece) return Abandon();
    CPiece& mover = *board.squares[curRow][curCol].piece;
    mover.hasNotMoved = false;

    TakeDoubleSteppedPawn(board, m, mover);

    if (mover.type == kKnight) return ApplyKnightJump(board, m, curRow, curCol) ? Finish() : Abandon();
    if (mover.type == kKing && m.special == 1) return ApplyCastling(board, m) ? Finish() : Abandon();

    if (stepIndex < 0 || stepIndex >= m.stepCount || stepIndex >= CMove::kMaxSteps) return Abandon();
    const int code = m.steps[stepIndex];
    if (code < 0 || code > 7 || !IsOnBoard(curRow + kDirectionRowChange[code], curCol + kDirectionColChange[code]))
        return Abandon();
    currentStep = code;
    AnimateStep(code, board);
    if (currentStep != kStepArrived) return false;

    m.fromRow += kDirectionRowChange[code];
    m.fromCol += kDirectionColChange[code];
    curRow += kDirectionRowChange[code];
    curCol += kDirectionColChange[code];
    if (++stepIndex < m.stepCount) return false;

    UpdateDoubleStepTarget(board, mover, m.stepCount, curRow, curCol);
    return Finish();
}
