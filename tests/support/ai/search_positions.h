// Positions from games of the computer against itself, kept as text for the search tests and the
// benchmark, one per line:
//   name colour board unmoved
// `colour` is the computer's colour (the side to move); `board` is 64 characters, row 0 first,
// upper case White (advancing toward row 0), lower case Black (toward row 7), K Q R B N P, '.'
// empty; `unmoved` is 64 characters, '1' for a piece that has not moved, '0' for one that has,
// '.' for an empty square. Lines starting with '#' and empty lines are ignored. Random search
// boards, for the tests only, are made here too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ai/search_board.h"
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

// A search board with any mix of pieces: sometimes no king or two kings for a colour, pawns on
// any row advancing either way, unmoved flags anywhere, and stale bytes on empty squares.
CSearchBoard RandomSearchBoard(std::mt19937& random);
