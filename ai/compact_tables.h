// Square tables of the compact board, computed at compile time: the ordered king and knight
// targets of each square, rays, pawn attack sources and the direction between two squares; and
// the squares a slider reaches, read off the rays.
#pragma once

#include <bit>
#include <cstdint>

#include "rules/move.h"

struct TargetTable {
    int count = 0;
    uint8_t squares[8] = {};
};

// Square index change of each direction code, and whether the code walks to higher indices.
inline constexpr int kDirectionDelta[8] = {-7, 1, 9, 8, 7, -1, -9, -8};
inline constexpr bool kRayRises[8] = {false, true, true, true, true, false, false, false};

struct CompactTables {
    TargetTable kingTargets[64];    // direction code order
    TargetTable knightTargets[64];  // knight table index order
    uint64_t kingMask[64] = {};
    uint64_t knightMask[64] = {};
    uint64_t rays[8][64] = {};  // the squares walked from a square, the square excluded
    int rayLength[8][64] = {};
    uint64_t orthogonalLines[64] = {};
    uint64_t diagonalLines[64] = {};
    // Squares from which a pawn advancing toward row 7 (Up) or row 0 (Down) takes on a square.
    uint64_t pawnUpSources[64] = {};
    uint64_t pawnDownSources[64] = {};
    int8_t direction[64][64] = {};  // direction code from one square to another, -1 off-line
};

constexpr CompactTables BuildCompactTables() {
    // The knight table's (column, row) offsets by index.
    constexpr int knightCol[8] = {2, 2, 1, -1, -2, -2, -1, 1};
    constexpr int knightRow[8] = {-1, 1, 2, 2, 1, -1, -2, -2};
    CompactTables t{};
    for (int s = 0; s < 64; ++s) {
        const int row = s / 8;
        const int col = s % 8;
        for (int to = 0; to < 64; ++to) t.direction[s][to] = -1;
        for (int d = 0; d < 8; ++d) {
            int r = row + kDirectionRowChange[d];
            int c = col + kDirectionColChange[d];
            if (IsOnBoard(r, c)) {
                TargetTable& king = t.kingTargets[s];
                king.squares[king.count++] = static_cast<uint8_t>(r * 8 + c);
                t.kingMask[s] |= uint64_t{1} << (r * 8 + c);
            }
            while (IsOnBoard(r, c)) {
                t.rays[d][s] |= uint64_t{1} << (r * 8 + c);
                t.direction[s][r * 8 + c] = static_cast<int8_t>(d);
                ++t.rayLength[d][s];
                r += kDirectionRowChange[d];
                c += kDirectionColChange[d];
            }
            if (d % 2) t.orthogonalLines[s] |= t.rays[d][s];
            else t.diagonalLines[s] |= t.rays[d][s];
        }
        for (int i = 0; i < 8; ++i) {
            const int r = row + knightRow[i];
            const int c = col + knightCol[i];
            if (!IsOnBoard(r, c)) continue;
            TargetTable& knight = t.knightTargets[s];
            knight.squares[knight.count++] = static_cast<uint8_t>(r * 8 + c);
            t.knightMask[s] |= uint64_t{1} << (r * 8 + c);
        }
        for (int dc : {-1, 1}) {
            if (IsOnBoard(row - 1, col + dc)) t.pawnUpSources[s] |= uint64_t{1} << ((row - 1) * 8 + col + dc);
            if (IsOnBoard(row + 1, col + dc)) t.pawnDownSources[s] |= uint64_t{1} << ((row + 1) * 8 + col + dc);
        }
    }
    return t;
}

inline constexpr CompactTables kTables = BuildCompactTables();

// The squares a slider on `square` reaches along `dir` with the squares of `occupancy` taken: the
// ray up to and with its first taken square. A ray without one ends at the board's far corner that
// way (63 rising, 0 falling), whose own ray onward is empty, so no branch is needed.
inline uint64_t RayAttacks(int square, int dir, uint64_t occupancy) {
    const uint64_t ray = kTables.rays[dir][square];
    const uint64_t blockers = ray & occupancy;
    const int first =
        kRayRises[dir] ? std::countr_zero(blockers | uint64_t{1} << 63) : 63 - std::countl_zero(blockers | uint64_t{1});
    return ray ^ kTables.rays[dir][first];
}

inline uint64_t OrthogonalAttacks(int square, uint64_t occupancy) {
    return RayAttacks(square, 1, occupancy) | RayAttacks(square, 3, occupancy) | RayAttacks(square, 5, occupancy) |
           RayAttacks(square, 7, occupancy);
}

inline uint64_t DiagonalAttacks(int square, uint64_t occupancy) {
    return RayAttacks(square, 0, occupancy) | RayAttacks(square, 2, occupancy) | RayAttacks(square, 4, occupancy) |
           RayAttacks(square, 6, occupancy);
}

// std::has_single_bit counts the bits, a library call on the baseline processor.
constexpr bool IsSingleBit(uint64_t bits) { return bits && !(bits & (bits - 1)); }
