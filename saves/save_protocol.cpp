/*
 * Commits a game file and its saves-list line together under the folder's lock. The game's
 * temporary is written before the lock is taken. Under the lock, the list and any earlier game are
 * read, and the list's successor is written to a temporary. Then the game's rename happens, then
 * the list's. CTemporaries removes whatever temporaries are still held on every return, and
 * CFolderLock releases the lock the same way. A failed list rename is undone by putting back the
 * earlier game.
 */
#include "saves/save_protocol.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "saves/saved_game.h"

namespace {

// This save's temporaries: whatever it still holds when it ends, by any path, is removed. Only
// its own: another writer's are never touched.
class CTemporaries {
public:
    explicit CTemporaries(CSaveFiles& saveFiles) : files(saveFiles) {}
    CTemporaries(const CTemporaries&) = delete;
    CTemporaries& operator=(const CTemporaries&) = delete;
    // Remove's answer is ignored here.
    ~CTemporaries() {
        for (const auto& path : held) files.Remove(path);
    }
    // The path is held before anything is written, so one whose WriteTemporary fails midway is
    // still removed.
    std::filesystem::path Make(const std::filesystem::path& file) { return held.emplace_back(TemporaryFor(file)); }
    // Renamed into place: it is no temporary any more.
    void Placed(const std::filesystem::path& path) { std::erase(held, path); }

private:
    CSaveFiles& files;
    std::vector<std::filesystem::path> held;
};

class CFolderLock {
public:
    explicit CFolderLock(CSaveFiles& saveFiles) : files(saveFiles) {}
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;
    // Every early return in Commit passes through here, so no path keeps the lock.
    ~CFolderLock() {
        if (handle >= 0) files.Unlock(handle);
    }
    int Take(const std::filesystem::path& lockFile) { return files.Lock(lockFile, handle); }

private:
    CSaveFiles& files;
    int handle = -1;
};

SaveResult NotSaved(SaveError error) { return {SaveOutcome::kNotSaved, std::move(error)}; }

SaveResult NotSaved(int code, const std::filesystem::path& file, const char* step) {
    SaveError error;
    FailedStep(error, code, file, step);
    return NotSaved(std::move(error));
}

// What stood under the game's name before: its bytes, or nothing at all.
struct EarlierGame {
    int code = 0;
    std::optional<std::string> bytes;
};

EarlierGame ReadEarlierGame(CSaveFiles& files, const std::filesystem::path& file) {
    std::string bytes;
    const int code = files.Read(file, bytes);
    // With no earlier file, bytes stays empty, and PutBack then removes the new game instead of
    // restoring one.
    if (code == ENOENT) return {};
    if (code) return {code, std::nullopt};
    return {0, std::move(bytes)};
}

// Undoes the game's rename: the earlier bytes back under the name, or the name gone again.
bool PutBack(CSaveFiles& files, const std::filesystem::path& file, const std::optional<std::string>& earlier) {
    if (!earlier) return files.Remove(file) == 0;
    SaveError ignored;
    // Its error text is dropped, because the caller reports the list's rename failure, not this
    // one.
    return ReplaceFileWhole(files, file, BytesOf(*earlier), ignored);
}

SaveResult Commit(CSaveFiles& files, const std::filesystem::path& folder, std::string_view name,
                  const std::vector<uint8_t>* game) {
    // The name is refused before any temporary exists, so nothing needs to be cleaned up.
    if (!IsUsableSaveName(name)) return NotSaved({EINVAL, QuotedName(name).append(" cannot be a saved game's name")});
    const std::filesystem::path gameFile = folder / name;
    const std::filesystem::path list = folder / kSavesListName;
    CTemporaries temporaries(files);
    SaveError error;
    std::filesystem::path gameTemporary;
    // Written before the lock is taken, so other writers wait only for the renames.
    if (game) {
        gameTemporary = temporaries.Make(gameFile);
        if (!WriteTemporary(files, gameTemporary, *game, ModeOf(gameFile), error)) return NotSaved(error);
    }
    CFolderLock lock(files);
    if (const int code = lock.Take(folder / kSavesLockName)) return NotSaved(code, folder / kSavesLockName, "locked");
    // Run only under the lock, as it requires. Its count is not used.
    RemoveDeadWritersTemporaries(files, folder);

    std::string oldList;
    // A missing list reads as empty text, so the first save creates a list of one line.
    if (const int code = files.Read(list, oldList); code && code != ENOENT) return NotSaved(code, list, "read");
    EarlierGame earlier;
    // Read under the lock, so no other writer of this protocol can replace the game between this
    // read and the rename.
    if (game && (earlier = ReadEarlierGame(files, gameFile)).code) return NotSaved(earlier.code, gameFile, "read");
    const std::filesystem::path listTemporary = temporaries.Make(list);
    if (!WriteTemporary(files, listTemporary, BytesOf(ListWithName(oldList, name)), ModeOf(list), error))
        return NotSaved(error);

    if (game) {
        // Nothing has been renamed yet, so the folder is unchanged; the destructor removes both
        // temporaries.
        if (const int code = files.Rename(gameTemporary, gameFile)) return NotSaved(code, gameTemporary, "renamed");
        // From here on the new game must survive the destructor.
        temporaries.Placed(gameTemporary);
    }
    if (const int code = files.Rename(listTemporary, list)) {
        FailedStep(error, code, listTemporary, "renamed");
        // Without a game, the failed list rename is the only change tried, so nothing needs
        // undoing.
        const bool putBack = !game || PutBack(files, gameFile, earlier.bytes);
        SyncFolderOrLog(files, folder);
        // The list's rename error is reported in both outcomes.
        return {putBack ? SaveOutcome::kNotSaved : SaveOutcome::kSavedButNotListed, error};
    }
    temporaries.Placed(listTemporary);
    SyncFolderOrLog(files, folder);
    // The default SaveResult is kSaved with an empty error.
    return {};
}

}  // namespace

SaveResult SaveGameAs(CSaveFiles& files, const std::filesystem::path& savesFolder, std::string_view name,
                      const SavedGame& game) {
    const std::vector<uint8_t> bytes = EncodeSavedGame(game);
    return Commit(files, savesFolder, name, &bytes);
}

SaveResult ListSaveName(CSaveFiles& files, const std::filesystem::path& savesFolder, std::string_view name) {
    return Commit(files, savesFolder, name, nullptr);
}

std::string ListWithName(std::string text, std::string_view name) {
    // "a" becomes "a\r\n" and "a\r" becomes "a\r\n" before the name is appended; empty text gets
    // just the name and CR LF.
    if (!text.empty() && text.back() != '\n') text += text.back() == '\r' ? "\n" : "\r\n";
    text.append(name);
    text += "\r\n";
    return text;
}
