// What a setup or load screen hands to the match screens: who plays, on which board, and whether
// the game continues a saved one. There is at most one pending at a time, held by the run state
// (CRunState::matchSetup); the match screen frees it when the match ends or it is unloaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "players/player.h"
#include "saves/saved_game.h"

enum BoardNumber : int32_t {
    kBoardMistMountain = 1,
    kBoardDungeon = 2,
    kBoardRiverOfLife = 3,
};

// A plain record. Readers read only the fields named for their case: a loaded game starts from
// savedGame alone, a tournament game ignores board, and ladderStage is read only for a loaded
// tournament game.
struct CMatchSetup {
    // The saved game to continue, as the Load Game panel read it: the match screens start from
    // this record and never read the file again. Empty for a new game.
    std::optional<SavedGame> savedGame;
    bool tournament = false;
    std::string playerOneName;  // at most 31 characters
    PlayerKind playerOneKind = kPlayerHuman;
    std::string playerTwoName;
    PlayerKind playerTwoKind = kPlayerHuman;
    int32_t board = 0;        // a BoardNumber
    int32_t ladderStage = 0;  // the board number stored in a saved game
};

// A player's name as the record keeps it: cut to the 31 characters a saved game holds.
inline std::string FittedName(std::string_view text) {
    return std::string(text.substr(0, CPlayer::kMaxPlayerNameLength));
}
