// Corvane Chess: reads the command line, then starts the application with the game's screens as the
// window's per-frame client, and move help as the command line and the player's settings say. The
// run state lives here, for the whole run, and outlives the window and its screens.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/game_screens.h"
#include "app/start_settings.h"
#include "platform/app.h"
#include "saves/settings_file.h"
#include "screens/run_state.h"

int main(int argc, char** argv) {
    const std::string program =
        argc > 0 && argv[0] && *argv[0] ? std::filesystem::path(argv[0]).filename().string() : "corvane-chess";
    // Taken before the game changes into the player's data folder: a file named on the command
    // line is where the player was.
    std::error_code noFolder;
    const std::string startFolder = std::filesystem::current_path(noFolder).string();
    const CommandLine line =
        ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), startFolder);
    switch (line.action) {
        case CommandAction::kHelp: std::fputs(Usage(program).c_str(), stdout); return 0;
        case CommandAction::kVersion: std::printf("%s\n", CFrameWindow::kTitle); return 0;
        case CommandAction::kRefused:
            std::fprintf(stderr, "%s: %s\n%s", program.c_str(), line.problem.c_str(), Usage(program).c_str());
            return 2;
        case CommandAction::kPlay: break;
    }
    CRunState run;
    CChessApp app;
    app.SetDisplayOptions(
        {line.window ? WindowMode::kWindowed : WindowMode::kFullScreen, line.framesPerSecond, line.frameLog});
    app.SetFrameClientFactory([&run, &line](CEngine& engine) {
        // The player's data folder, where the settings are kept, has been chosen by now.
        ApplyStartSettings(line, run, SettingsFile());
        return CreateGameScreens(engine, run);
    });
    return app.Run();
}
