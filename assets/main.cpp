// assetgen: writes the game's pictures and sounds into a data folder, and on request contact
// sheets to judge them by.
//
//   assetgen --out DATA_FOLDER [--sheets SHEET_FOLDER] [--only NAME_PART] [--icons ICON_FOLDER]
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/generator.h"

int main(int argc, char** argv) {
    std::string out, sheets, only, icons;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--out") && hasValue) out = argv[++i];
        else if (!std::strcmp(argv[i], "--sheets") && hasValue) sheets = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && hasValue) only = argv[++i];
        else if (!std::strcmp(argv[i], "--icons") && hasValue) icons = argv[++i];
        else {
            std::fprintf(
                stderr,
                "usage: assetgen --out DATA_FOLDER [--sheets SHEET_FOLDER] [--only NAME_PART] [--icons ICON_FOLDER]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "assetgen: --out DATA_FOLDER is required\n");
        return 2;
    }
    assetgen::Studio studio;
    if (!studio.lettering.Ready()) {
        std::fprintf(stderr, "assetgen: %s\n", studio.lettering.Error().c_str());
        return 1;
    }
    if (!assetgen::Generate(out, only, studio)) return 1;
    if (!sheets.empty() && !assetgen::WriteSheets(out, sheets, studio)) return 1;
    if (!icons.empty() && !assetgen::WriteIcons(icons, studio)) return 1;
    return 0;
}
