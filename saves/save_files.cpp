#include "saves/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

int CSaveFiles::Open(const std::filesystem::path& file, int& handle) {
    handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return handle < 0 ? errno : 0;
}

int CSaveFiles::Write(int handle, std::span<const uint8_t> bytes, size_t& written) {
    ssize_t done = 0;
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

int CSaveFiles::SyncFolder(const std::filesystem::path& folder) {
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return errno;
    const int result = ::fsync(handle) == 0 ? 0 : errno;
    ::close(handle);
    return result;
}

int CSaveFiles::Remove(const std::filesystem::path& file) {
    return ::unlink(file.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

CSaveFiles& RealSaveFiles() {
    static CSaveFiles files;
    return files;
}

std::filesystem::path SavingPath(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += kSavingSuffix;
    return temporary;
}

namespace {

bool Fail(SaveError& error, int code, const std::filesystem::path& file, const char* step) {
    error.code = code;
    error.text = file.string() + ": cannot be " + step + " (" + std::strerror(code) + ")";
    return false;
}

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

bool WriteFileWhole(CSaveFiles& files, const std::filesystem::path& file, std::span<const uint8_t> bytes,
                    SaveError& error) {
    const std::filesystem::path temporary = SavingPath(file);
    // A temporary left by a save that was killed before its rename: it is no one's save.
    files.Remove(temporary);
    int handle = -1;
    if (const int code = files.Open(temporary, handle)) return Fail(error, code, temporary, "created");
    const char* step = nullptr;
    int code = WriteAll(files, handle, bytes);
    if (code) step = "written";
    // Flushed before the rename, so a crash never leaves the name on an empty or partial file.
    if (!code && (code = files.Sync(handle))) step = "flushed";
    const int closed = files.Close(handle);
    if (!code && (code = closed)) step = "written";
    if (!code && (code = files.Rename(temporary, file))) step = "renamed";
    if (code) {
        files.Remove(temporary);
        return Fail(error, code, temporary, step);
    }
    // The rename itself reaches the disk with the folder. The new file is already in place, and
    // some file systems refuse to sync a folder at all, so a failure here only goes to the log.
    if (const int folderCode = files.SyncFolder(file.parent_path()))
        std::fprintf(stderr, "Corvane Chess: %s: folder not flushed (%s)\n", file.parent_path().string().c_str(),
                     std::strerror(folderCode));
    return true;
}

int RemoveLeftoverTemporaries(CSaveFiles& files, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return 0;
    const std::string suffix = kSavingSuffix;
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
        // Only a plain file: a link or folder of that name was not made by a save.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (files.Remove(entry.path()) == 0) ++removed;
    }
    return removed;
}
