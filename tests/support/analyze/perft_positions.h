// Positions for counting moves both ways, the compact board's perft against the rules' own: the
// saved fixtures, hand-made quirks (castling, promotion, the capture of a double-stepped pawn on the
// square it passed), positions from the computer's games and random boards.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/move.h"

struct Position {
    std::string name;
    uint8_t colour = 0;
    std::unique_ptr<CBoard> board;
};

std::string MoveText(const CMove& move);
std::unique_ptr<CBoard> StartingBoard();
// A saved game of tests/fixtures as a position.
Position FromSave(const std::string& file);
// The hand-made quirks.
Position BishopCanTakeOnColumnSeven();
Position BishopHasTakenOnColumnZero();
Position CastlingReady();
Position CastlingWithTheEnemyRook();
Position PromotionReady();
Position TakingTheDoubleSteppedPawnExposesTheKing();
// The saved fixtures and the hand-made quirks.
std::vector<Position> Fixtures();
std::unique_ptr<CBoard> RandomBoard(std::mt19937& random);
std::vector<Position> RandomPositions(int count);
std::vector<Position> SelfPlayPositions();
// The compact perft and the rules' own give the same count for every position at `depth`.
void ExpectAgreement(const std::vector<Position>& positions, int depth);
