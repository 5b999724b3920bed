// Feeds arbitrary text to the settings reader (a file a player may edit by hand). A file it
// refuses leaves the defaults and says why; a file it takes reads back the same settings once the
// game has written them, and the game's own text is taken whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "saves/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SettingsRead read = ParseSettings(text);
    if (!read.problem.empty()) {
        Require(read.settings == GameSettings{}, "a refused file gives the defaults");
        return 0;
    }
    const SettingsRead again = ParseSettings(EncodeSettings(read.settings));
    Require(again.problem.empty(), "the game's own text is taken");
    Require(again.settings == read.settings, "the same settings come back");
    return 0;
}
