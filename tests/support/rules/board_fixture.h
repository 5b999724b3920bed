// Boards written as text for tests: eight rows of eight characters, row 0 first, column 0 on the
// left. Upper case is White (colour 0, advancing toward row 0), lower case Black (colour 1,
// advancing toward row 7), as in every game: K Q R B N P; '.' is empty. Whitespace is ignored.
#pragma once

#include <memory>
#include <string>

#include "rules/board.h"

std::unique_ptr<CBoard> BoardFromText(const std::string& text);

// The board as text in the same form (eight lines of eight characters, each ending in '\n').
std::string BoardToText(const CBoard& board);

// The destinations of a move list as "r,c r,c ...", in list order.
std::string Destinations(const CMoveList& list);
