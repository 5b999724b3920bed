/*
 * Turns game file names into disk paths using the two folder strings held below, each stored with
 * a trailing slash or empty. Resolve swaps backslashes for slashes, lets IsDataName choose the
 * data or the working folder, tries the exact spelling and only then the slower letter-case walk
 * of FindIgnoringCase. UsePlayerFolder sets the working folder and the process's current directory
 * together. The folders must be set before names are resolved, or every path stays relative to the
 * current directory.
 */
#include "core/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Paths {
namespace {

std::string dataFolder;
std::string workingFolder;

// An empty folder stays empty, so prefixing it leaves a name relative to the current directory;
// "saves" becomes "saves/", "saves/" is unchanged.
std::string WithTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The size check makes this a whole-string match: "Check.wav" equals "check.wav", but not
// "check.wa".
bool EqualNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

std::string Slashed(std::string_view gameName) {
    std::string name(gameName);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// Walks `relative` below `base` one part at a time, taking any entry whose name differs only in
// letter case. Empty when some part has no match.
std::string FindIgnoringCase(const std::string& base, const std::string& relative) {
    // An empty base walks from ".", so a match found here comes back as "./Sounds/Check.wav".
    fs::path current = base.empty() ? fs::path(".") : fs::path(base);
    std::error_code error;
    for (const fs::path& part : fs::path(relative)) {
        fs::path exact = current / part;
        // An exact entry wins over a case-insensitive one; otherwise the first match in directory
        // order is taken, which the filesystem does not fix.
        if (fs::exists(exact, error)) {
            current = exact;
            continue;
        }
        bool found = false;
        // With the error_code overload an unreadable folder yields no entries and the part counts
        // as not found, instead of throwing.
        for (const fs::directory_entry& entry : fs::directory_iterator(current, error)) {
            if (EqualNoCase(entry.path().filename().string(), part.string())) {
                current = entry.path();
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    return current.string();
}

}  // namespace

bool IsDataName(std::string_view gameName) {
    return StartsWithNoCase(gameName, "Graphics\\") || StartsWithNoCase(gameName, "Graphics/") ||
           StartsWithNoCase(gameName, "Sounds\\") || StartsWithNoCase(gameName, "Sounds/");
}

std::string Resolve(std::string_view gameName) {
    std::string relative = Slashed(gameName);
    if (!IsDataName(gameName)) return workingFolder + relative;
    std::string path = dataFolder + relative;
    std::error_code error;
    // Correctly spelled files skip the directory scans; when the walk also fails, the unchanged
    // path is returned so the caller's open fails under the expected name.
    if (fs::exists(path, error)) return path;
    std::string found = FindIgnoringCase(dataFolder, relative);
    return found.empty() ? path : found;
}

bool CreateParentFolders(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "Log.txt" has no parent, so there is nothing to create.
    if (parent.empty()) return true;
    std::error_code error;
    fs::create_directories(parent, error);
    // Success is judged by the folder existing afterwards, so a folder that was already there
    // counts as created.
    return fs::is_directory(parent, error);
}

void SetDataFolder(std::string folder) { dataFolder = WithTrailingSlash(std::move(folder)); }
void SetWorkingFolder(std::string folder) { workingFolder = WithTrailingSlash(std::move(folder)); }
const std::string& DataFolder() { return dataFolder; }
const std::string& WorkingFolder() { return workingFolder; }

std::string FindDataFolder(const std::string& exeDir) {
    std::error_code error;
    fs::path beside = fs::path(exeDir) / "data";
    if (fs::is_directory(beside, error)) return beside.string();
    // lexically_normal folds the "..": "/usr/bin" gives "/usr/share/corvane-chess". This path is
    // not checked for existence.
    return (fs::path(exeDir) / ".." / "share" / "corvane-chess").lexically_normal().string();
}

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string PlayerFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return WithTrailingSlash(xdgDataHome) + "corvane-chess/";
    if (IsAbsolute(home)) return WithTrailingSlash(home) + ".local/share/corvane-chess/";
    return {};
}

std::string UsePlayerFolder(const std::string& folder, std::FILE* messages) {
    std::error_code error, ignored;
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        // Judged by the folder existing, not by the error, so an existing folder is used; a
        // failure to change the current directory is ignored.
        if (fs::is_directory(folder, ignored)) {
            SetWorkingFolder(folder);
            fs::current_path(folder, ignored);
            return WorkingFolder();
        }
        // A path that exists but is no folder may leave no error; this gives the message below a
        // reason to print.
        if (!error) error = std::make_error_code(std::errc::not_a_directory);
    }
    // If the current directory cannot be read the path is empty, which the working folder treats
    // as the current directory.
    SetWorkingFolder(fs::current_path(ignored).string());
    if (folder.empty()) {
        std::fprintf(messages,
                     "Corvane Chess: neither XDG_DATA_HOME nor HOME names a folder for saves and logs; using %s\n",
                     WorkingFolder().c_str());
    } else {
        std::fprintf(messages, "Corvane Chess: cannot create the folder %s for saves and logs (%s); using %s\n",
                     folder.c_str(), error.message().c_str(), WorkingFolder().c_str());
    }
    return WorkingFolder();
}

}  // namespace Paths
