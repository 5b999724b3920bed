// A device's plain-text log in the working folder. Every write is flushed at once, so the file is
// complete even when the game ends abruptly. A log that cannot be opened is not written; one line
// on stderr says so, once for each working folder.
#pragma once

#include <cstdint>
#include <fstream>

class CLogFile {
public:
    CLogFile() = default;
    explicit CLogFile(const char* newFileName) { Open(newFileName); }
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Creates or empties the file (a game name such as "CDirectGraphics8 Log.txt", resolved
    // against the working folder). False when it cannot be opened; writes then do nothing.
    bool Open(const char* fileName);
    void Write(const char* text);  // appended exactly as given: no line end is added
    void Write(uint64_t number);   // unsigned decimal
    void Close();

    const char* FileName() const { return fileName; }
    bool IsOpen() const { return stream.is_open(); }

private:
    char fileName[256] = {};
    std::ofstream stream;
};
