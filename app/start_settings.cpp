/*
 * Reads the player's settings through the run's save-file calls, prints any problem as one
 * prefixed line, then turns move help on if either --assist or the settings ask.
 */
#include "app/start_settings.h"

#include "app/command_line.h"
#include "saves/settings_file.h"
#include "screens/run_state.h"

void ApplyStartSettings(const CommandLine& line, CRunState& run, const std::filesystem::path& settingsFile,
                        std::FILE* messages) {
    const SettingsRead read = ReadSettings(*run.game.saveFiles, settingsFile);
    if (!read.problem.empty()) std::fprintf(messages, "Corvane Chess: %s\n", read.problem.c_str());
    run.game.assist = line.assist || read.settings.moveHelp;
}
