// The file calls a save makes, behind an interface so a test can make any one of them fail, and
// the one way a save writes a file: whole into a temporary `NAME.saving` beside it, flushed to the
// disk, then renamed over the old file. A failure at any step leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Each call answers 0 or the errno of its failure, as the POSIX call it stands for.
class CSaveFiles {
public:
    virtual ~CSaveFiles() = default;
    // Creates or empties `file` for writing.
    virtual int Open(const std::filesystem::path& file, int& handle);
    // May write fewer bytes than asked without failing, as write(2) does.
    virtual int Write(int handle, std::span<const uint8_t> bytes, size_t& written);
    virtual int Sync(int handle);
    virtual int Close(int handle);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int SyncFolder(const std::filesystem::path& folder);
    virtual int Remove(const std::filesystem::path& file);  // a missing file is no failure
};

// The real calls, shared by every save of the run.
CSaveFiles& RealSaveFiles();

// Why a save failed: the errno of the step that failed, and a line for the log.
struct SaveError {
    int code = 0;
    std::string text;
};

inline constexpr const char* kSavingSuffix = ".saving";
std::filesystem::path SavingPath(const std::filesystem::path& file);

// Writes `bytes` as `file` through its temporary. A leftover temporary of an earlier, interrupted
// save is replaced, and none is left behind whatever fails.
bool WriteFileWhole(CSaveFiles& files, const std::filesystem::path& file, std::span<const uint8_t> bytes,
                    SaveError& error);

// Removes the temporaries that interrupted saves left directly inside `folder`: regular files whose
// name ends in ".saving", nothing else. Answers how many went.
int RemoveLeftoverTemporaries(CSaveFiles& files, const std::filesystem::path& folder);
