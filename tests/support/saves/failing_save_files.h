// Save's file calls with chosen steps made to fail: the real calls, except the chosen step on the
// chosen file, which fails with the chosen errno. A file is named as the saves folder knows it: a
// temporary counts as the file it is written for ("New.4711-2.saving" is "New"). A write step may
// first let `bytesBeforeFailure` bytes through, as a disk that fills up mid-file does, and a step
// may first let `callsBeforeFailure` matching calls through (to fail the second rename of a file).
#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "saves/save_files.h"

enum class SaveStep { kOpen, kSetMode, kWrite, kSync, kClose, kRename, kSyncFolder, kRemove, kRead, kLock };

struct SaveFailure {
    std::string file;
    SaveStep step;
    int code = ENOSPC;
    size_t bytesBeforeFailure = 0;
    int callsBeforeFailure = 0;
};

class CFailingSaveFiles : public CSaveFiles {
public:
    CFailingSaveFiles(std::string fileName, SaveStep failingStep, int failure = ENOSPC, size_t allowedBytes = 0)
        : failures{{std::move(fileName), failingStep, failure, allowedBytes, 0}} {}
    explicit CFailingSaveFiles(std::vector<SaveFailure> chosen) : failures(std::move(chosen)) {}

    int Open(const std::filesystem::path& file, int& handle) override {
        if (const int code = Fails(SaveStep::kOpen, file)) return code;
        const int result = CSaveFiles::Open(file, handle);
        if (result == 0) names[handle] = file;
        return result;
    }
    int SetMode(int handle, unsigned mode) override {
        if (const int code = Fails(SaveStep::kSetMode, names[handle])) return code;
        return CSaveFiles::SetMode(handle, mode);
    }
    int Write(int handle, std::span<const uint8_t> bytes, size_t& written) override {
        SaveFailure* failure = Matching(SaveStep::kWrite, names[handle]);
        if (!failure) return CSaveFiles::Write(handle, bytes, written);
        // The bytes the disk still takes go through (a short write); the next write fails.
        if (passed >= failure->bytesBeforeFailure) return Fail(*failure);
        const size_t room = std::min(bytes.size(), failure->bytesBeforeFailure - passed);
        const int result = CSaveFiles::Write(handle, bytes.first(room), written);
        passed += written;
        return result;
    }
    int Sync(int handle) override {
        if (const int code = Fails(SaveStep::kSync, names[handle])) return code;
        return CSaveFiles::Sync(handle);
    }
    int Close(int handle) override {
        const int code = Fails(SaveStep::kClose, names[handle]);
        const int result = CSaveFiles::Close(handle);  // the handle goes either way, as close(2)'s does
        names.erase(handle);
        return code ? code : result;
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (const int code = Fails(SaveStep::kRename, from)) return code;
        return CSaveFiles::Rename(from, to);
    }
    int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (const int code = Fails(SaveStep::kRename, from)) return code;
        return CSaveFiles::RenameNoReplace(from, to);
    }
    int SyncFolder(const std::filesystem::path& folder) override {
        if (const int code = Fails(SaveStep::kSyncFolder, folder)) return code;
        return CSaveFiles::SyncFolder(folder);
    }
    int Remove(const std::filesystem::path& file) override {
        if (const int code = Fails(SaveStep::kRemove, file)) return code;
        return CSaveFiles::Remove(file);
    }
    int Read(const std::filesystem::path& file, std::string& bytes) override {
        if (const int code = Fails(SaveStep::kRead, file)) return code;
        return CSaveFiles::Read(file, bytes);
    }
    int Lock(const std::filesystem::path& lockFile, int& handle) override {
        if (const int code = Fails(SaveStep::kLock, lockFile)) return code;
        return CSaveFiles::Lock(lockFile, handle);
    }

    bool failed = false;  // whether a chosen step was reached

private:
    // The saves folder's name for `path`: a temporary's is the file it is written for.
    static std::string SavesName(const std::filesystem::path& path) {
        const std::string name = path.filename().string();
        const std::optional<TemporaryName> temporary = ParseTemporaryName(name);
        return temporary ? temporary->target : name;
    }
    SaveFailure* Matching(SaveStep at, const std::filesystem::path& path) {
        for (SaveFailure& failure : failures) {
            if (failure.step != at || SavesName(path) != failure.file) continue;
            if (failure.callsBeforeFailure > 0) {
                --failure.callsBeforeFailure;
                continue;
            }
            return &failure;
        }
        return nullptr;
    }
    int Fail(const SaveFailure& failure) {
        failed = true;
        return failure.code;
    }
    int Fails(SaveStep at, const std::filesystem::path& path) {
        SaveFailure* failure = Matching(at, path);
        return failure ? Fail(*failure) : 0;
    }

    std::vector<SaveFailure> failures;
    size_t passed = 0;
    std::map<int, std::filesystem::path> names;  // open handles and the files they were opened as
};
