#include "core/file_warning.h"

#include <cstdio>
#include <set>

namespace {

std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}

}  // namespace

void WarnAboutFile(const std::string& file, const std::string& problem) {
    if (!Told().insert(file).second) return;
    std::fprintf(stderr, "Corvane Chess: %s: %s\n", file.c_str(), problem.c_str());
}

void ForgetFileWarnings() { Told().clear(); }
