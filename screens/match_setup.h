// What a setup or load screen hands to the match screens: who plays, on which board, and whether
// the game continues a saved one. There is at most one pending at a time, held by the run state
// (CRunState::matchSetup); the match screen frees it when the match ends or it is unloaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "saves/saved_game.h"

enum PlayerKind : int32_t {
    kPlayerHuman = 0,
    kPlayerInitiate = 1,
    kPlayerDisciple = 2,
    kPlayerCorvane = 3,
};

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
    uint8_t tournament = 0;  // 1: a tournament game
    char playerOneName[32] = {};
    int32_t playerOneKind = kPlayerHuman;
    char playerTwoName[32] = {};
    int32_t playerTwoKind = kPlayerHuman;
    int32_t board = 0;        // a BoardNumber
    int32_t ladderStage = 0;  // the board number stored in a saved game
};

// Copies text into one of the record's character fields, cut to fit and always terminated.
template <size_t N>
void CopyText(char (&field)[N], std::string_view text) {
    const size_t length = text.size() < N - 1 ? text.size() : N - 1;
    text.copy(field, length);
    field[length] = '\0';
}
