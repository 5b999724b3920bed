#include "saves/settings_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <span>

#include "core/paths.h"

namespace {

// Each setting the file may hold: its key and where its value goes. All are on or off for now.
struct SettingKey {
    std::string_view key;
    bool GameSettings::*value;
};
constexpr SettingKey kSettingKeys[] = {
    {"move-help", &GameSettings::moveHelp},
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A value or key quoted back to the player is cut here: a whole junk line helps nobody.
constexpr size_t kLongestQuoted = 40;

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text.substr(0, kLongestQuoted);
    if (text.size() > kLongestQuoted) quoted += "...";
    quoted += '"';
    return quoted;
}

// Text files hold tabs and line ends among their control characters; anything else (a NUL, an
// escape, a CR inside a line) means some other kind of file stands under the name.
bool IsText(std::string_view line) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) return false;
    }
    return true;
}

std::optional<bool> OnOrOff(std::string_view value) {
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

SettingsRead Damaged(size_t lineNumber, const std::string& what) {
    SettingsRead read;
    read.problem = "line ";
    read.problem += std::to_string(lineNumber);
    read.problem += ": ";
    read.problem += what;
    return read;
}

// One "key = value" line into `settings`; answers what is wrong with it, or nothing.
std::optional<std::string> ParseLine(std::string_view line, GameSettings& settings, std::set<std::string_view>& seen) {
    const size_t equals = line.find('=');
    const std::string_view key = Trimmed(line.substr(0, equals));
    if (equals == std::string_view::npos || key.empty()) return Quoted(line) + " is not \"setting = value\"";
    const std::string_view value = Trimmed(line.substr(equals + 1));
    for (const SettingKey& known : kSettingKeys) {
        if (known.key != key) continue;
        if (!seen.insert(known.key).second) return std::string(key) + " is set twice";
        const std::optional<bool> on = OnOrOff(value);
        if (!on) return std::string(key) + " takes on or off, not " + Quoted(value);
        settings.*known.value = *on;
        return std::nullopt;
    }
    return "unknown setting " + Quoted(key);
}

// Why the file could not be read at all, for errno `code` of CSaveFiles::Read.
std::string Unreadable(int code) {
    switch (code) {
        case EISDIR: return "is a folder, not a settings file";
        case EINVAL: return "is not a regular file";
        case EACCES:
        case EPERM: return "cannot be opened";
        default: {
            std::string text = "cannot be read (";
            text += std::strerror(code);
            text += ')';
            return text;
        }
    }
}

}  // namespace

std::filesystem::path SettingsFile() { return Paths::Resolve(kSettingsFileName); }

SettingsRead ParseSettings(std::string_view text) {
    if (text.size() > kLargestSettingsFile) {
        SettingsRead read;
        read.problem = "is larger than ";
        read.problem += std::to_string(kLargestSettingsFile);
        read.problem += " bytes, too large for settings";
        return read;
    }
    // Some editors begin a UTF-8 file with a byte order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    SettingsRead read;
    std::set<std::string_view> seen;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!IsText(line)) return Damaged(lineNumber, "holds characters that are not text");
        line = Trimmed(line);
        if (line.empty() || line.starts_with('#')) continue;
        if (const std::optional<std::string> wrong = ParseLine(line, read.settings, seen))
            return Damaged(lineNumber, *wrong);
    }
    return read;
}

std::string EncodeSettings(const GameSettings& settings) {
    std::string text = "# Corvane Chess settings\n";
    text += "# Each setting is on or off. H switches move help during a game.\n";
    for (const SettingKey& known : kSettingKeys) {
        text += known.key;
        text += settings.*known.value ? " = on\n" : " = off\n";
    }
    return text;
}

SettingsRead ReadSettings(CSaveFiles& files, const std::filesystem::path& file) {
    std::string text;
    const int code = files.Read(file, text);
    // The first run has none yet: the defaults, and a line saying where the choices will be kept.
    SettingsRead read = code == ENOENT ? SettingsRead{{}, "not there yet"}
                        : code         ? SettingsRead{{}, Unreadable(code)}
                                       : ParseSettings(text);
    if (read.problem.empty()) return read;
    std::string problem = file.string();
    problem += ": ";
    problem += read.problem;
    problem += "; the default settings are used";
    read.problem = std::move(problem);
    return read;
}

bool WriteSettings(CSaveFiles& files, const std::filesystem::path& file, const GameSettings& settings,
                   SaveError& error) {
    return WriteFileWhole(files, file, BytesOf(EncodeSettings(settings)), error);
}

bool KeepMoveHelpChoice(CSaveFiles& files, bool on, SaveError& error) {
    const std::filesystem::path file = SettingsFile();
    GameSettings settings = ReadSettings(files, file).settings;
    settings.moveHelp = on;
    return WriteSettings(files, file, settings, error);
}
