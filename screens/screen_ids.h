// The numbers by which screens are registered and asked for. 0 asks for no screen: it closes
// whatever panel is open.
#pragma once

#include <cstdint>

enum ScreenId : int32_t {
    kScreenNone = 0,
    kScreenFreePlaySetup = 2,
    kScreenTwoPlayerSetup = 3,
    kScreenLoadGame = 4,
    kScreenOptions = 5,
    kScreenMatch = 6,
    kScreenTournamentMatch = 7,
    // The tournament setup panel has a number of its own, apart from the others.
    kScreenTournamentSetup = 8,
};

// The two identifiers under which a game runs; the main menu does not exist meanwhile.
constexpr bool IsMatchScreen(int32_t id) { return id == kScreenMatch || id == kScreenTournamentMatch; }
