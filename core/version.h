// The game's version and the title line built from it ("Corvane Chess" and the number): the window's title
// and what --version prints. The number comes from the build (the project's version in the top
// CMakeLists.txt), which also writes it into the metainfo and the manual pages.
#pragma once

#ifndef CORVANE_VERSION
#error "CORVANE_VERSION comes from the build: core/CMakeLists.txt defines it"
#endif

inline constexpr const char* kGameVersion = CORVANE_VERSION;
inline constexpr const char* kGameTitle = "Corvane Chess " CORVANE_VERSION;
