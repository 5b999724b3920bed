// The one way the saves folder changes, for the game's Save and corvane-analyze alike: a game file
// and its line in the saves list are committed together or not at all, and any number of writers
// may run at once. The game is written to a temporary of its own first; then, holding the folder's
// lock, the list is read and its successor written to a temporary, the game's temporary is renamed
// into place, then the list's. Should the list's rename fail after the game's, the earlier game is
// put back; only if even that fails does the caller hear that the game was saved but not listed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "saves/save_files.h"
#include "saves/save_names.h"

struct SavedGame;

enum class SaveOutcome {
    kSaved,              // the game and its line are in place
    kNotSaved,           // nothing changed: the earlier game and list are as they were
    kSavedButNotListed,  // the game file is the new one, the list is the old one
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::kSaved;
    SaveError error;  // why, unless saved
    bool Saved() const { return outcome == SaveOutcome::kSaved; }
};

// Saves `game` as `name` in `savesFolder` (which must exist) and adds `name` to its list. A name
// that IsUsableSaveName refuses is refused before anything is written.
SaveResult SaveGameAs(CSaveFiles& files, const std::filesystem::path& savesFolder, std::string_view name,
                      const SavedGame& game);

// Adds `name` to the list of `savesFolder` under the same lock, without writing a game.
SaveResult ListSaveName(CSaveFiles& files, const std::filesystem::path& savesFolder, std::string_view name);

// The list's text with `name` and CR LF as its new last line; a last line without its line end
// (a crash's or a hand's) is ended first, so the old lines stay byte for byte.
std::string ListWithName(std::string text, std::string_view name);
