#include "core/frame_log.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>

bool CFrameLog::Open(const std::string& path, std::string& problem) {
    file.reset(std::fopen(path.c_str(), "w"));
    if (!file) problem = "cannot write the frame log " + path + ": " + std::strerror(errno);
    return file != nullptr;
}

uint64_t CFrameLog::NowMicros() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void CFrameLog::Presented(uint64_t frame, uint64_t presentedAtMicros, uint64_t passMicros) {
    if (!file) return;
    std::fprintf(file.get(), "frame %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", frame, presentedAtMicros, passMicros);
    std::fflush(file.get());
}
