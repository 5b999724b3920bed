// Saved games and the saves list, as files. A saved game is a binary file (little-endian, no
// padding): the two players' 32-byte names and skills, the tournament flag, the theme, the turn,
// then one 14-byte record per piece in board order. The saves list is a text file of names, one a
// line, written with CR LF and read tolerating a bare LF. Readers never trust the file: a damaged
// one is refused with a message and nothing of it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "players/player.h"
#include "rules/pieces.h"
#include "saves/save_files.h"
#include "saves/save_names.h"

class CBoard;

struct SavedPlayer {
    std::string name;                 // at most 31 characters
    PlayerKind skill = kPlayerHuman;  // stored as 0 human, 1 Initiate, 2 Disciple, 3 Corvane
    bool operator==(const SavedPlayer&) const = default;
};

struct SavedPiece {
    int32_t row = 0;
    int32_t col = 0;
    uint8_t colour = 0;
    PieceType type = kKing;
    bool hasNotMoved = false;
    bool operator==(const SavedPiece&) const = default;
};

struct SavedGame {
    SavedPlayer players[2];          // the first is White (colour 0, side 0), the second Black
    bool tournamentGame = false;     // stored as 1, or 0 for any other game
    int32_t theme = 1;               // 1 Mist Mountain, 2 Dungeon, 3 River Of Life
    uint8_t turn = 0;                // 0: the first player is to move
    std::vector<SavedPiece> pieces;  // board order when written by us; any order is read
    bool operator==(const SavedGame&) const = default;
};

inline constexpr size_t kSavedNameSize = 32;
inline constexpr size_t kSavedGameHeaderSize = 78;
inline constexpr size_t kSavedPieceSize = 14;
inline constexpr size_t kMaxSavedPieces = 64;

// A reader's answer: the game, or why there is none.
struct SavedGameRead {
    std::optional<SavedGame> game;
    std::string error;
    explicit operator bool() const { return game.has_value(); }
};

SavedGameRead DecodeSavedGame(std::span<const uint8_t> bytes);
SavedGameRead ReadSavedGame(const std::filesystem::path& file);

std::vector<uint8_t> EncodeSavedGame(const SavedGame& game);
// Writes a game file whole, outside any saves list (save_protocol.h writes the player's saves).
// False with `error` set when it could not be written; an earlier file of that name is then kept.
bool WriteSavedGame(const std::filesystem::path& file, const SavedGame& game, std::string& error);
bool WriteSavedGame(CSaveFiles& files, const std::filesystem::path& file, const SavedGame& game, SaveError& error);

// The record of a game on `board` between `first` (White) and `second` (Black).
SavedGame SavedGameFromBoard(const CBoard& board, const CPlayer& first, const CPlayer& second, bool tournamentGame,
                             int32_t theme, uint8_t turn);
// Empties `board` and puts the record's pieces on it; pieces of colour 1 advance toward row 7,
// those of colour 0 toward row 0, as in every game.
void PlaceSavedPieces(const SavedGame& game, CBoard& board);

// The names of a saves list's text in file order: a line ends at LF, a CR before it is dropped,
// empty lines are skipped, and only the first 31 characters of a longer line are kept. A name
// also ends at a CR or NUL inside its line, so no name breaks the list when it is saved again.
std::vector<std::string> DecodeSavesList(std::string_view text);

struct SavesListRead {
    std::vector<std::string> names;
    std::string error;  // set when the file exists but cannot be read
};
// A missing list is an empty list, not an error.
SavesListRead ReadSavesList(const std::filesystem::path& file);
