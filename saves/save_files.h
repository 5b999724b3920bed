// The file calls a save makes, behind an interface so a test can make any one of them fail, and
// the one way a file is written whole: into a temporary of this writer's own beside it
// ("NAME.PID-N.saving"), flushed to the disk, then renamed over the old file. A failure at any step
// leaves the old file as it was, and a writer only ever removes its own temporaries.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Each call answers 0 or the errno of its failure, as the POSIX call it stands for.
class CSaveFiles {
public:
    virtual ~CSaveFiles() = default;
    // Creates or empties `file` for writing.
    virtual int Open(const std::filesystem::path& file, int& handle);
    // Gives an open file the permission bits `mode` (those of the file it is to replace).
    virtual int SetMode(int handle, unsigned mode);
    // May write fewer bytes than asked without failing, as write(2) does.
    virtual int Write(int handle, std::span<const uint8_t> bytes, size_t& written);
    virtual int Sync(int handle);
    virtual int Close(int handle);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // The same, but EEXIST when `to` exists (a file, a folder, a link), which is left alone.
    virtual int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int SyncFolder(const std::filesystem::path& folder);
    virtual int Remove(const std::filesystem::path& file);  // a missing file is no failure
    // Reads a regular file whole: ENOENT when there is none, EISDIR for a folder, EINVAL for
    // anything else that is no regular file (a FIFO is never waited on).
    virtual int Read(const std::filesystem::path& file, std::string& bytes);
    // Takes the exclusive lock on `lockFile` (created if missing), waiting a few seconds at most
    // for another writer to finish: EWOULDBLOCK when it does not. Unlock gives it back.
    virtual int Lock(const std::filesystem::path& lockFile, int& handle);
    virtual void Unlock(int handle);

    // Long enough for any number of other saves (each holds the lock for milliseconds), short
    // enough that a stopped writer never freezes the game.
    std::chrono::milliseconds longestLockWait{5000};
};

// The real calls, shared by every save of the run.
CSaveFiles& RealSaveFiles();

// Why a save failed: the errno of the step that failed, and a line for the log.
struct SaveError {
    int code = 0;
    std::string text;
};

inline constexpr std::string_view kSavingSuffix = ".saving";

// A text's bytes, as the writers take them.
inline std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A new temporary for `file`, unique to this process and call: "NAME.PID-N.saving" beside it.
std::filesystem::path TemporaryFor(const std::filesystem::path& file);

// What a temporary's name says: the file it was written for and its writer's process id, which is
// 0 for the "NAME.saving" of earlier versions of the game.
struct TemporaryName {
    std::string target;
    pid_t writer = 0;
};
std::optional<TemporaryName> ParseTemporaryName(std::string_view fileName);

// The permission bits of `file`, or `fallback` when there is no such file.
unsigned ModeOf(const std::filesystem::path& file, unsigned fallback = 0644);

// Writes `bytes` whole into `temporary` with the permission bits `mode`, flushed to the disk. On
// failure the temporary is removed again.
bool WriteTemporary(CSaveFiles& files, const std::filesystem::path& temporary, std::span<const uint8_t> bytes,
                    unsigned mode, SaveError& error);

// Puts `bytes` in place as `file` through a temporary of its own, keeping the permission bits of
// the file it replaces; none is left behind whatever fails. The folder is not flushed.
bool ReplaceFileWhole(CSaveFiles& files, const std::filesystem::path& file, std::span<const uint8_t> bytes,
                      SaveError& error);

// ReplaceFileWhole, then the folder flushed. Not for the saves folder's games and list, which go
// through the locked protocol (save_protocol.h).
bool WriteFileWhole(CSaveFiles& files, const std::filesystem::path& file, std::span<const uint8_t> bytes,
                    SaveError& error);

// Flushes the folder so renames inside it reach the disk. Some file systems refuse to sync a
// folder at all, and the files are in place already, so a failure only goes to the log.
void SyncFolderOrLog(CSaveFiles& files, const std::filesystem::path& folder);

// The temporaries in `folder` that no living writer will finish: regular files named as
// temporaries whose writer has exited, and those of earlier versions once they are an hour old.
// Call it while holding the folder's lock. Answers how many went.
int RemoveDeadWritersTemporaries(CSaveFiles& files, const std::filesystem::path& folder);

// Fills `error` with `code` and the failed step on `file`; answers false for a caller to return.
bool FailedStep(SaveError& error, int code, const std::filesystem::path& file, const char* step);
