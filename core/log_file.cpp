#include "core/log_file.h"

#include <cstdio>
#include <cstring>

#include "core/paths.h"

bool CLogFile::Open(const char* name) {
    Close();
    std::snprintf(fileName, sizeof fileName, "%s", name ? name : "");
    stream.open(Paths::Resolve(fileName), std::ios::out | std::ios::trunc);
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
