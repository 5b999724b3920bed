// Each finished game's moves kept as a PGN file of its own in the player's "Games" folder, named
// by when it ended and who played: "2026-12-13 15-04-59 Ann - Corvane.pgn". A record never
// replaces another: a second game of the same names ending in the same second gets " (2)".
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "saves/pgn.h"
#include "saves/save_files.h"

// The file name for a game between `white` and `black` that ended at `when` (local time).
// Characters a file name cannot hold, or that would puzzle a file manager, become '_'.
std::string GameRecordName(std::time_t when, const std::string& white, const std::string& black);

// The seven tags' date for `when`, as PGN writes it: "2026.12.13".
std::string PgnDate(std::time_t when);

struct GameRecordKept {
    std::filesystem::path file;  // where the record went; empty when it was not written
    SaveError error;
    explicit operator bool() const { return !file.empty(); }
};

// Writes `game` into `folder` (made when missing) under GameRecordName, whole or not at all
// (through a temporary and a rename that never replaces, then the folder flushed).
GameRecordKept KeepGameRecord(CSaveFiles& files, const std::filesystem::path& folder, const PgnGame& game,
                              std::time_t when);
