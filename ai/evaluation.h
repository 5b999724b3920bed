// What a position is worth to the computer: material only, plus a bonus for giving check and a
// larger one for giving mate. No positional terms, no mobility.
#pragma once

#include <cstdint>

// King, queen, rook, bishop, knight, pawn.
inline constexpr int32_t kPieceValues[6] = {0, 900, 500, 325, 300, 100};
inline constexpr int32_t kCheckBonus = 50;
inline constexpr int32_t kMateBonus = 100000;
