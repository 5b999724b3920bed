// The player's choices, kept from one run to the next in a small text file in the player's data
// folder, one "key = value" line each:
//     # Corvane Chess settings
//     move-help = on
// A player may edit it by hand: blank lines, "#" comments, spaces around "=" and CR LF line ends
// are all fine. A file the game cannot make sense of is never half used: the run starts with the
// defaults and the reader says why, once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "saves/save_files.h"

// The game's name for the file (Paths::Resolve places it in the player's data folder).
inline constexpr std::string_view kSettingsFileName = "Settings.txt";

// Larger than any file of settings the game writes or a player would type; a larger one is some
// other file in its place, and is not read into memory line by line.
inline constexpr size_t kLargestSettingsFile = 4096;

struct GameSettings {
    // Move help (game/game_run_state.h CGameRunState::assist) at the start of each run.
    bool moveHelp = false;

    bool operator==(const GameSettings&) const = default;
};

struct SettingsRead {
    GameSettings settings;
    // Empty when the file was read whole; otherwise one line naming the file and what is wrong with
    // it (or that there is none yet), for "Corvane Chess: " on stderr. The settings are then the
    // defaults.
    std::string problem;
};

// The settings file's path: kSettingsFileName in the player's data folder.
std::filesystem::path SettingsFile();

// The settings in `text`, a file's whole contents; a problem says which line is wrong and why, but
// not which file.
SettingsRead ParseSettings(std::string_view text);

// The text the game writes for `settings`: a heading comment, then every setting.
std::string EncodeSettings(const GameSettings& settings);

// Reads through `files` (never waiting on a FIFO, refusing a folder). A missing file is the first
// run's: the defaults, and a problem line that says so.
SettingsRead ReadSettings(CSaveFiles& files, const std::filesystem::path& file);

// Replaces `file` whole through a temporary (save_files.h WriteFileWhole): a failure at any step
// leaves the earlier file as it was and says which step failed in `error`.
bool WriteSettings(CSaveFiles& files, const std::filesystem::path& file, const GameSettings& settings,
                   SaveError& error);

// Keeps the player's move help choice (the H key in a game) in SettingsFile() for the next runs,
// leaving any other setting as the file has it. A damaged file is replaced by a sound one.
bool KeepMoveHelpChoice(CSaveFiles& files, bool on, SaveError& error);
