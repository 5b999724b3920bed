/*
 * Opens a device log by game name under the working folder, emptying it, and appends text or
 * numbers with a flush after each write. A failed open reports through WarnOnce keyed on the
 * folder, so several logs failing in the same folder give one stderr line.
 */
#include "core/log_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/file_warning.h"
#include "core/paths.h"

namespace {

// The three device logs share a folder: one line for it, not one for each log.
void ReportUnwritableFolder(int reason) {
    const std::string& folder = Paths::WorkingFolder();
    const std::string shown = folder.empty() ? "the current folder" : folder;
    WarnOnce("logs in " + shown,
             "cannot write the logs in " + shown + " (" + (reason ? std::strerror(reason) : "cannot open them") + ")");
}

}  // namespace

bool CLogFile::Open(const char* name) {
    Close();
    std::snprintf(fileName, sizeof fileName, "%s", name ? name : "");
    // A failed open need not set errno; cleared here, a zero reason prints "cannot open them"
    // instead of a stale error.
    errno = 0;
    stream.open(Paths::Resolve(fileName), std::ios::out | std::ios::trunc);
    if (!stream.is_open()) ReportUnwritableFolder(errno);
    return stream.is_open();
}

void CLogFile::Write(const char* text) {
    if (!stream.is_open() || !text) return;
    stream << text;
    stream.flush();
}

void CLogFile::Write(uint64_t number) {
    if (!stream.is_open()) return;
    stream << number;
    stream.flush();
}

void CLogFile::Close() {
    if (stream.is_open()) stream.close();
}
