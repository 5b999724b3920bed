// A damaged or missing data file the game carries on without (a sound, the title logo, the font)
// is told to the player on stderr, so that a silent game or a blank text has a visible cause.
#pragma once

#include <string>

// Writes "Corvane Chess: <message>" on stderr the first time `key` is named in this run; later
// calls with the same key stay quiet.
void WarnOnce(const std::string& key, const std::string& message);

// Writes "Corvane Chess: <file>: <problem>" once per file, so a file loaded on every screen is
// told once.
void WarnAboutFile(const std::string& file, const std::string& problem);

// Forgets what was told, so that a test sees a line again.
void ForgetFileWarnings();
