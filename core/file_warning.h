// A damaged or missing data file the game carries on without (a sound, the title logo, the font)
// is told to the player on stderr, so that a silent game or a blank text has a visible cause.
#pragma once

#include <string>

// Writes "Corvane Chess: <file>: <problem>" on stderr the first time `file` is named in this run;
// later calls for the same file stay quiet, so a file loaded on every screen is told once.
void WarnAboutFile(const std::string& file, const std::string& problem);

// Forgets which files were told about, so that a test sees the line of a file again.
void ForgetFileWarnings();
