#include "saves/game_records.h"

#include <cerrno>
#include <cstdint>
#include <span>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// How many games of the same names may end in the same second before one is refused.
constexpr int kMaxSameNames = 99;

std::string FileNamePart(const std::string& name) {
    std::string part;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool awkward = byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                             c == '"' || c == '<' || c == '>' || c == '|';
        part += awkward ? '_' : c;
    }
    // A name of dots alone would read as the folder itself or its parent.
    if (part.find_first_not_of('.') == std::string::npos) part = "_" + part;
    return part;
}

std::string FormatLocal(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace

std::string GameRecordName(std::time_t when, const std::string& white, const std::string& black) {
    std::string name = FormatLocal(when, "%Y-%m-%d %H-%M-%S ");
    name += FileNamePart(white);
    name += " - ";
    name += FileNamePart(black);
    name += ".pgn";
    return name;
}

std::string PgnDate(std::time_t when) { return FormatLocal(when, "%Y.%m.%d"); }

GameRecordKept KeepGameRecord(CSaveFiles& files, const fs::path& folder, const PgnGame& game, std::time_t when) {
    GameRecordKept kept;
    const PgnWrite pgn = WritePgn(game);
    if (!pgn) {
        kept.error = {EINVAL, "the record cannot be written as PGN: " + pgn.error};
        return kept;
    }
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        FailedStep(kept.error, made.value(), folder, "made");
        return kept;
    }
    const fs::path first = folder / GameRecordName(when, game.white, game.black);
    const fs::path temporary = TemporaryFor(first);
    if (!WriteTemporary(files, temporary, BytesOf(pgn.text), 0644, kept.error)) return kept;
    // The rename that never replaces picks the name: another game, or another copy of this one,
    // may take a name between any look and the rename.
    fs::path file = first;
    for (int copy = 2;; ++copy) {
        const int code = files.RenameNoReplace(temporary, file);
        if (code == 0) break;
        if (code != EEXIST || copy > kMaxSameNames) {
            files.Remove(temporary);
            if (code == EEXIST) kept.error = {EEXIST, first.string() + ": too many records of that name"};
            else FailedStep(kept.error, code, file, "renamed into place");
            return kept;
        }
        file = first.parent_path() / (first.stem().string() + " (" + std::to_string(copy) + ").pgn");
    }
    SyncFolderOrLog(files, folder);
    kept.file = file;
    return kept;
}
