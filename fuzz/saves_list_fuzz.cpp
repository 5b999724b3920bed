// Feeds arbitrary text to the saves-list reader. Every name it lists must be one the game could
// have written (non-empty, at most 31 characters, no line break or NUL), there are never more
// names than lines, and the list written back with CR LF reads as the same names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "saves/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = DecodeSavesList(text);

    const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    Require(names.size() <= lines, "at most one name a line");
    std::string rewritten;
    for (const std::string& name : names) {
        Require(!name.empty(), "no empty name");
        Require(name.size() <= kMaxListedNameLength, "a name holds at most 31 characters");
        Require(name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos, "no CR, LF or NUL in a name");
        rewritten += name + "\r\n";
    }
    Require(DecodeSavesList(rewritten) == names, "the list written back reads the same");
    return 0;
}
