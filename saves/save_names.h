// Which names a game may be saved under. One rule for every place a name comes from or goes to:
// the game's Save box, corvane-analyze's import and the Load Game list all ask IsUsableSaveName.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr const char* kSavesListName = "SavesList.csl";
// Every writer of the saves folder holds the lock on this file while it changes the list.
inline constexpr const char* kSavesLockName = "SavesList.csl.lock";
inline constexpr size_t kMaxListedNameLength = 31;

// True when `name` can only mean a file directly inside the saves folder: not empty, not "." or
// "..", and without a path separator, drive colon or NUL (a list edited by hand may hold "..\x").
bool IsPlainSaveName(std::string_view name);
// A name a game may be saved under: plain, printable ASCII only (no line break, tab, escape or
// other control byte that would break the list or a terminal), no longer than the list keeps, and
// none of the saves folder's own files (the list, its lock, a writer's temporary).
bool IsUsableSaveName(std::string_view name);

// `name` in double quotes, fit for a terminal or a log: a byte outside printable ASCII (or a quote
// or backslash) is written as \xNN, so a refused name can be shown without being obeyed.
std::string QuotedName(std::string_view name);
