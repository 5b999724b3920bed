/*
 * CSaveFiles wraps POSIX file calls, each returning 0 or an errno code instead of throwing. On top
 * of it sits a whole-file save. WriteTemporary creates a uniquely named temporary beside the
 * target, sets its mode, writes it and fsyncs it. ReplaceFileWhole then renames it over the
 * target, and WriteFileWhole fsyncs the folder so the rename lasts. Temporary names carry the
 * writer's pid and a counter; ParseTemporaryName reads these back, so RemoveDeadWritersTemporaries
 * can clear what dead writers left behind. Lock serialises writers with an exclusive flock on a
 * lock file, polled until longestLockWait runs out.
 */
#include "saves/save_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

int CSaveFiles::Open(const std::filesystem::path& file, int& handle) {
    // O_NOFOLLOW refuses a symbolic link at the name. The 0644 is filtered by the umask, so
    // SetMode sets the real permissions afterwards.
    handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    return handle < 0 ? errno : 0;
}

int CSaveFiles::SetMode(int handle, unsigned mode) {
    return ::fchmod(handle, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int CSaveFiles::Write(int handle, std::span<const uint8_t> bytes, size_t& written) {
    ssize_t done = 0;
    // Only EINTR is retried; a short write is returned as it stands, and WriteAll loops on it.
    do done = ::write(handle, bytes.data(), bytes.size());
    while (done < 0 && errno == EINTR);
    written = done < 0 ? 0 : static_cast<size_t>(done);
    return done < 0 ? errno : 0;
}

int CSaveFiles::Sync(int handle) { return ::fsync(handle) == 0 ? 0 : errno; }

int CSaveFiles::Close(int handle) { return ::close(handle) == 0 ? 0 : errno; }

int CSaveFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int CSaveFiles::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // With RENAME_NOREPLACE, an existing target fails with EEXIST. The link fallback fails the
    // same way, so neither path replaces a file.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link is made only where nothing is, then the old
    // name goes.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

int CSaveFiles::SyncFolder(const std::filesystem::path& folder) {
    // An empty folder, from a bare file name, means the current folder.
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return errno;
    const int result = ::fsync(handle) == 0 ? 0 : errno;
    ::close(handle);
    return result;
}

int CSaveFiles::Remove(const std::filesystem::path& file) {
    // A file that is already gone counts as removed.
    return ::unlink(file.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

int CSaveFiles::Read(const std::filesystem::path& file, std::string& bytes) {
    bytes.clear();
    // Without blocking: a FIFO in the list's place would otherwise wait for a writer forever.
    const int handle = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return errno;
    struct stat status {};
    int result = ::fstat(handle, &status) == 0 ? 0 : errno;
    // A folder gives EISDIR and any other non-regular file gives EINVAL, so only regular files are
    // read.
    if (!result && S_ISDIR(status.st_mode)) result = EISDIR;
    if (!result && !S_ISREG(status.st_mode)) result = EINVAL;
    char chunk[4096];
    while (!result) {
        const ssize_t got = ::read(handle, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result = errno;
        // A read of 0 is end of file.
        if (got <= 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(handle);
    // On any failure the caller gets empty bytes, never part of the file.
    if (result) bytes.clear();
    return result;
}

int CSaveFiles::Lock(const std::filesystem::path& lockFile, int& handle) {
    handle = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (handle < 0) return errno;
    // EWOULDBLOCK means another holder has the lock; tries repeat every 2 ms. After the deadline
    // the file is closed and handle is set to -1. On success the handle stays open, holding the
    // lock until Unlock.
    const auto giveUp = std::chrono::steady_clock::now() + longestLockWait;
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if ((code != EWOULDBLOCK && code != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
            ::close(handle);
            handle = -1;
            return code;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

void CSaveFiles::Unlock(int handle) {
    if (handle >= 0) ::close(handle);  // closing the only descriptor releases the flock
}

CSaveFiles& RealSaveFiles() {
    static CSaveFiles files;
    return files;
}

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
    // The atomic counter gives each thread its own name, and the pid separates processes. For
    // example, the third save of game.pgn in process 4321 becomes game.pgn.4321-3 followed by
    // kSavingSuffix.
    static std::atomic<unsigned> made{0};
    std::string tag = ".";
    tag += std::to_string(::getpid());
    tag += '-';
    tag += std::to_string(++made);
    tag += kSavingSuffix;
    std::filesystem::path temporary = file;
    temporary += tag;
    return temporary;
}

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<TemporaryName> ParseTemporaryName(std::string_view fileName) {
    // The suffix alone, or a name without it, is not a temporary.
    if (fileName.size() <= kSavingSuffix.size() || !fileName.ends_with(kSavingSuffix)) return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - kSavingSuffix.size());
    // "NAME.PID-N": the writer's tag is the part after the last dot, when it has that shape.
    const size_t dot = stem.rfind('.');
    const size_t dash = stem.rfind('-');
    // From the stem game.pgn.4321-3 this yields the name game.pgn and writer 4321. A stem with no
    // dot after its first character, or no dash after the dot, keeps the whole stem as its name
    // with writer 0.
    if (dot != std::string_view::npos && dot > 0 && dash != std::string_view::npos && dash > dot) {
        const std::string_view pid = stem.substr(dot + 1, dash - dot - 1);
        pid_t writer = 0;
        if (AllDigits(pid) && AllDigits(stem.substr(dash + 1)) &&
            std::from_chars(pid.data(), pid.data() + pid.size(), writer).ec == std::errc{} && writer > 0)
            return TemporaryName{std::string(stem.substr(0, dot)), writer};
    }
    return TemporaryName{std::string(stem), 0};
}

unsigned ModeOf(const std::filesystem::path& file, unsigned fallback) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return fallback;
    // All permission bits are kept, including setuid, setgid and sticky. A missing or non-regular
    // file gets the fallback.
    return status.st_mode & 07777;
}

bool FailedStep(SaveError& error, int code, const std::filesystem::path& file, const char* step) {
    // It always returns false, so a caller can return it directly.
    error.code = code;
    error.text = file.string() + ": cannot be " + step + " (" + std::strerror(code) + ")";
    return false;
}

namespace {

// Writes all of `bytes`, going on after a short write as write(2) asks; a write that makes no
// progress without an errno (which the disk never does) is taken as a full disk.
int WriteAll(CSaveFiles& files, int handle, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        size_t written = 0;
        if (const int code = files.Write(handle, bytes, written)) return code;
        if (written == 0) return ENOSPC;
        bytes = bytes.subspan(std::min(written, bytes.size()));
    }
    return 0;
}

}  // namespace

bool WriteTemporary(CSaveFiles& files, const std::filesystem::path& temporary, std::span<const uint8_t> bytes,
                    unsigned mode, SaveError& error) {
    int handle = -1;
    if (const int code = files.Open(temporary, handle)) return FailedStep(error, code, temporary, "created");
    const char* step = nullptr;
    // The steps stop at the first failure, and step names the one that failed.
    int code = files.SetMode(handle, mode);
    if (code) step = "given its permissions";
    if (!code && (code = WriteAll(files, handle, bytes))) step = "written";
    // Flushed before any rename, so a crash never leaves a name on an empty or partial file.
    if (!code && (code = files.Sync(handle))) step = "flushed";
    // Close runs even after a failure, so the handle is always released. Its error counts only
    // when every earlier step passed, since close can report a write that was deferred.
    const int closed = files.Close(handle);
    if (!code && (code = closed)) step = "written";
    if (!code) return true;
    // A failed save leaves no temporary behind, and the target is untouched.
    files.Remove(temporary);
    return FailedStep(error, code, temporary, step);
}

void SyncFolderOrLog(CSaveFiles& files, const std::filesystem::path& folder) {
    // A folder that cannot be flushed is only logged, because the new file is already in place.
    if (const int code = files.SyncFolder(folder))
        std::fprintf(stderr, "Corvane Chess: %s: folder not flushed (%s)\n", folder.string().c_str(),
                     std::strerror(code));
}

bool ReplaceFileWhole(CSaveFiles& files, const std::filesystem::path& file, std::span<const uint8_t> bytes,
                      SaveError& error) {
    const std::filesystem::path temporary = TemporaryFor(file);
    if (!WriteTemporary(files, temporary, bytes, ModeOf(file), error)) return false;
    // The rename swaps the file in one step, so a reader sees the whole old file or the whole new
    // one. On failure the temporary goes and the target stays as it was.
    if (const int code = files.Rename(temporary, file)) {
        files.Remove(temporary);
        return FailedStep(error, code, temporary, "renamed");
    }
    return true;
}

bool WriteFileWhole(CSaveFiles& files, const std::filesystem::path& file, std::span<const uint8_t> bytes,
                    SaveError& error) {
    if (!ReplaceFileWhole(files, file, bytes, error)) return false;
    SyncFolderOrLog(files, file.parent_path());
    return true;
}

namespace {

// Signal 0 only checks that the process exists; EPERM means it exists under another user.
bool WriterIsAlive(pid_t writer) { return ::kill(writer, 0) == 0 || errno == EPERM; }

bool OlderThan(const std::filesystem::directory_entry& entry, std::chrono::hours age) {
    std::error_code ec;
    const auto written = entry.last_write_time(ec);
    // A time that cannot be read counts as not old, so the file is kept.
    return !ec && std::filesystem::file_time_type::clock::now() - written > age;
}

}  // namespace

int RemoveDeadWritersTemporaries(CSaveFiles& files, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    // A folder that cannot be listed removes nothing.
    if (ec) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        const std::optional<TemporaryName> name = ParseTemporaryName(entry.path().filename().string());
        if (!name) continue;
        // Only a plain file: a link or folder of that name was not made by a save.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        // This process's own are in flight; another living writer's will be renamed or removed by it.
        // A day is far longer than any save takes, and covers a dead writer's id given to a new process.
        const bool dead = name->writer ? (name->writer != ::getpid() && !WriterIsAlive(name->writer)) ||
                                             OlderThan(entry, std::chrono::hours(24))
                                       : OlderThan(entry, std::chrono::hours(1));
        // Remove returns 0 for a file already gone, so one cleared meanwhile by another cleaner is
        // counted too.
        if (dead && files.Remove(entry.path()) == 0) ++removed;
    }
    return removed;
}
