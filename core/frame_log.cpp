#include "core/frame_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>

namespace {

std::string NotARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a regular file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// Closes the file unless it was handed on.
class OpenDescriptor {
public:
    explicit OpenDescriptor(int opened) : descriptor(opened) {}
    ~OpenDescriptor() {
        if (descriptor >= 0) ::close(descriptor);
    }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    int Get() const { return descriptor; }
    void Release() { descriptor = -1; }

private:
    int descriptor;
};

}  // namespace

bool CFrameLog::Open(const std::string& path, std::string& problem) {
    file.reset();
    auto refuse = [&](const std::string& why) {
        problem = "cannot write the frame log " + path + ": " + why;
        return false;
    };
    // O_NONBLOCK: a named pipe without a reader would otherwise block the start here. No O_TRUNC:
    // nothing is emptied before it is known to be a regular file.
    OpenDescriptor opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
    if (opened.Get() < 0) {
        const int reason = errno;
        // A pipe without a reader fails with "No such device or address", a folder with "Is a
        // directory": the kind of file says it better.
        struct stat found {};
        if (::stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) return refuse(NotARegularFile(found.st_mode));
        return refuse(std::strerror(reason));
    }
    struct stat kind {};
    if (::fstat(opened.Get(), &kind) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(kind.st_mode)) return refuse(NotARegularFile(kind.st_mode));
    const int flags = ::fcntl(opened.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(opened.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(std::strerror(errno));
    if (::ftruncate(opened.Get(), 0) != 0) return refuse(std::strerror(errno));
    std::FILE* stream = ::fdopen(opened.Get(), "w");
    if (!stream) return refuse(std::strerror(errno));
    opened.Release();
    Use(stream, path);
    return true;
}

void CFrameLog::Use(std::FILE* stream, const std::string& path) {
    file.reset(stream);
    name = path;
}

uint64_t CFrameLog::NowMicros() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void CFrameLog::Presented(uint64_t frame, uint64_t presentedAtMicros, uint64_t passMicros) {
    if (!file) return;
    errno = 0;
    if (std::fprintf(file.get(), "frame %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", frame, presentedAtMicros, passMicros) >=
            0 &&
        std::fflush(file.get()) == 0) {
        return;
    }
    const int reason = errno;
    std::fprintf(stderr, "Corvane Chess: cannot write the frame log %s: %s; no more frames are logged\n", name.c_str(),
                 reason ? std::strerror(reason) : "the write failed");
    file.reset();
}
