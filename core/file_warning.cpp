/*
 * Prints each warning to standard error at most once per key, with the game's name in front.
 * WarnAboutFile keys by file, and ForgetFileWarnings lets every key warn again.
 */
#include "core/file_warning.h"

#include <cstdio>
#include <set>

namespace {

std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}

}  // namespace

void WarnOnce(const std::string& key, const std::string& message) {
    if (!Told().insert(key).second) return;
    std::fprintf(stderr, "Corvane Chess: %s\n", message.c_str());
}

void WarnAboutFile(const std::string& file, const std::string& problem) { WarnOnce(file, file + ": " + problem); }

void ForgetFileWarnings() { Told().clear(); }
