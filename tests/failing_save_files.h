// Save's file calls with one step made to fail: the real calls, except the chosen step on the
// chosen file (the game's temporary or the list's), which fails with the chosen errno. A write
// step may first let `bytesBeforeFailure` bytes through, as a disk that fills up mid-file does.
#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "saves/save_files.h"

enum class SaveStep { kOpen, kWrite, kSync, kClose, kRename };

class CFailingSaveFiles : public CSaveFiles {
public:
    // Fails `step` on the file whose temporary is named `fileName` + ".saving".
    CFailingSaveFiles(std::string fileName, SaveStep failingStep, int failure = ENOSPC, size_t allowedBytes = 0)
        : target(fileName + kSavingSuffix), step(failingStep), code(failure), bytesBeforeFailure(allowedBytes) {}

    int Open(const std::filesystem::path& file, int& handle) override {
        if (Fails(SaveStep::kOpen, file)) return code;
        const int result = CSaveFiles::Open(file, handle);
        if (result == 0) names[handle] = file.filename().string();
        return result;
    }
    int Write(int handle, std::span<const uint8_t> bytes, size_t& written) override {
        if (!Fails(SaveStep::kWrite, names[handle])) return CSaveFiles::Write(handle, bytes, written);
        // The bytes the disk still takes go through (a short write); the next write fails.
        if (passed >= bytesBeforeFailure) return code;
        const size_t room = std::min(bytes.size(), bytesBeforeFailure - passed);
        const int result = CSaveFiles::Write(handle, bytes.first(room), written);
        passed += written;
        return result;
    }
    int Sync(int handle) override { return Fails(SaveStep::kSync, names[handle]) ? code : CSaveFiles::Sync(handle); }
    int Close(int handle) override {
        const bool fails = Fails(SaveStep::kClose, names[handle]);
        const int result = CSaveFiles::Close(handle);  // the handle goes either way, as close(2)'s does
        names.erase(handle);
        return fails ? code : result;
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Fails(SaveStep::kRename, from) ? code : CSaveFiles::Rename(from, to);
    }

    bool failed = false;  // whether the step was reached

private:
    bool Fails(SaveStep at, const std::filesystem::path& file) {
        if (at != step || file.filename().string() != target) return false;
        failed = true;
        return true;
    }

    std::string target;
    SaveStep step;
    int code;
    size_t bytesBeforeFailure;
    size_t passed = 0;
    std::map<int, std::string> names;  // open handles and the names they were opened under
};
