// What a run takes from the player's settings when it starts, once the player's data folder is
// known (the window's frame client is made then): for now whether move help is on.
#pragma once

#include <cstdio>
#include <filesystem>

struct CommandLine;
struct CRunState;

// Move help is on for the run when --assist asks for it or the player's settings keep it on.
// The settings are read through the run's file calls even with --assist, so that a file that
// cannot be used is still told, as one line on `messages`; the run then starts with the defaults.
void ApplyStartSettings(const CommandLine& line, CRunState& run, const std::filesystem::path& settingsFile,
                        std::FILE* messages = stderr);
