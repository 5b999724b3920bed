// What move help marks on the board, square by square: the last move's two squares, the selected
// piece's legal destinations and the king in check. The game fills it each frame while move help
// is on; left clear, the board is drawn exactly as without it.
#pragma once

#include <cstdint>

struct CBoardMarks {
    enum Mark : uint8_t { kLastMove = 1, kDestination = 2, kCheck = 4 };
    // In the order they are drawn, each over the one before.
    static constexpr Mark kDrawOrder[3] = {kLastMove, kCheck, kDestination};

    void Clear() { *this = CBoardMarks{}; }
    void Add(int row, int col, Mark mark) { squares[row][col] = static_cast<uint8_t>(squares[row][col] | mark); }
    bool Has(int row, int col, Mark mark) const { return (squares[row][col] & mark) != 0; }
    bool operator==(const CBoardMarks&) const = default;

    uint8_t squares[8][8] = {};
};
