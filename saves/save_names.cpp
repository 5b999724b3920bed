/*
 * Checks whether a proposed save name is allowed in the saves folder, and quotes any name for
 * display so that bytes a terminal would act on are escaped.
 */
#include "saves/save_names.h"

#include <algorithm>

#include "saves/save_files.h"

bool IsPlainSaveName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The view is built with length 4 so that the NUL is one of the searched bytes; a plain
    // literal would end the set at the NUL.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

bool IsUsableSaveName(std::string_view name) {
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    return IsPlainSaveName(name) && printable && name.size() <= kMaxListedNameLength && name != kSavesListName &&
           name != kSavesLockName && !name.ends_with(kSavingSuffix);
}

std::string QuotedName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E && c != '"' && c != '\\') {
            quoted += c;
        } else {
            quoted += "\\x";
            // A byte is written as two hex digits, high nibble first: an escape byte 0x1B becomes
            // \x1B.
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        }
    }
    return quoted + '"';
}
