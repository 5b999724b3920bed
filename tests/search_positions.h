// Positions from games of the computer against itself, kept as text for the search tests and the
// benchmark, one per line:
//   name colour board unmoved
// `colour` is the computer's colour (the side to move); `board` is 64 characters, row 0 first,
// upper case White (advancing toward row 0), lower case Black (toward row 7), K Q R B N P, '.'
// empty; `unmoved` is 64 characters, '1' for a piece that has not moved, '0' for one that has,
// '.' for an empty square. Lines starting with '#' and empty lines are ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rules/board.h"

struct SearchPosition {
    std::string name;
    uint8_t colour = 0;
    std::unique_ptr<CBoard> board;
};

// Throws std::runtime_error naming the line when a line is malformed or the file is unreadable.
std::vector<SearchPosition> LoadSearchPositions(const std::filesystem::path& file);
SearchPosition ParseSearchPosition(const std::string& line);
std::string SearchPositionLine(const std::string& name, uint8_t colour, const CBoard& board);

// The fixture file of the search tests and benchmark.
std::filesystem::path SearchPositionsFile();
