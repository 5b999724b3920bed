// Where the game's file names point on disk. Names arrive in the game's own spelling with
// backslashes ("Graphics\Gui\Cursor.bmp", "Saves\SavesList.csl"). Pictures and sounds ("Graphics\",
// "Sounds\") come from the data folder shipped with the game; everything else (saves, logs) lives
// in the working folder, the player's own data folder.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace Paths {

// The path of a game file name: backslashes become slashes, and the name is placed under the data
// folder or the working folder as above. With a folder unset the name stays relative to the
// process's current directory. A data file whose exact spelling is missing is looked up again
// without regard to letter case, so "Sounds\check.wav" also finds "Sounds/Check.wav".
std::string Resolve(std::string_view gameName);

// True for names under "Graphics\" or "Sounds\" (any letter case).
bool IsDataName(std::string_view gameName);

// Creates the folders leading to `path` (for example before writing "Saves\SavesList.csl").
bool CreateParentFolders(const std::string& path);

// Folder setup. Paths are stored with a trailing slash; an empty string means "current directory".
void SetDataFolder(std::string folder);
void SetWorkingFolder(std::string folder);
const std::string& DataFolder();
const std::string& WorkingFolder();

// The data folder for an executable in `exeDir`: `<exeDir>/data` in a build tree, else the
// installed `<exeDir>/../share/corvane-chess`.
std::string FindDataFolder(const std::string& exeDir);

// The player's own folder for saves and logs, from the values of XDG_DATA_HOME and HOME (null
// when unset): "$XDG_DATA_HOME/corvane-chess/", else "$HOME/.local/share/corvane-chess/". As the
// XDG base directory rules say, an empty or relative XDG_DATA_HOME counts as unset; a relative
// HOME is not used either. Empty when neither gives an absolute folder.
std::string PlayerFolder(const char* xdgDataHome, const char* home);

// Makes `folder` (created when missing) the working folder and the process's current directory,
// so anything opened by a relative name lands there too. When `folder` is empty or cannot be
// created, the current directory, as an absolute path, is used instead and one line on `messages`
// says so and names it. Returns the working folder now in use.
std::string UsePlayerFolder(const std::string& folder, std::FILE* messages = stderr);

}  // namespace Paths
