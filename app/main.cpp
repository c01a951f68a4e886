// Desktop entry point: a window (or the headless surface), the game's component types, the
// first screen, then the frame loop until the orderly quit.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "AssetsFolder.h"
#include "CommandLine.h"
#include "GameSetup.h"
#include "PlayOption.h"
#include "StartupCheck.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/WindowMemory.h"
#include "platform/errors/CaughtErrors.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"

namespace {

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// A window needs an X11 or Wayland display; a video driver named by hand is the user's call.
bool DisplayAvailable() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

// A strict build (the test build) fails a run in which the engine caught an exception from game
// code; the player's build keeps none, so its runs end as they always did.
int ExitCodeForCaughtErrors() {
    const std::vector<platform::CaughtError> errors = platform::TakeCaughtErrors();
    for (const platform::CaughtError& error : errors) {
        std::fprintf(stderr, "nonogram: %s\n", error.Text().c_str());
    }
    return errors.empty() ? 0 : 1;
}

void ExplainHeadless() {
    std::fputs(
        "nonogram: there is no display to open the game's window on (DISPLAY and\n"
        "WAYLAND_DISPLAY are not set). Without a display, run it headless:\n"
        "  nonogram --headless --exit-after-frames N   (draws in memory, then quits)\n"
        "  nonogram --script FILE                      (scripted play and screenshots)\n",
        stderr);
}

// A folder opens as a stream and reads as no lines at all: a script that ran nothing.
bool OpenScript(const std::string& file, std::ifstream& script) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        std::fprintf(stderr, "nonogram: the script %s is a folder, not a file\n", file.c_str());
        return false;
    }
    script.open(file);
    if (!script) {
        std::fprintf(stderr, "nonogram: cannot read the script %s\n", file.c_str());
        return false;
    }
    return true;
}

// The player's progress needs a folder (or memory, when a test asks for it) that no other copy
// of the game is using: why there is none, or nothing. The folder is made and `lock` taken
// here, before anything is played.
std::vector<std::string> ProgressProblems(const platform::EngineOptions& options,
                                          std::unique_ptr<platform::DataFolderLock>& lock) {
    if (options.inMemoryStore) return {};
    std::vector<std::string> problems;
    const std::optional<std::string> folder = platform::ResolveDataFolder(
        options.applicationId, options.dataDir,
        [&problems](const std::string& why) { problems.push_back(why); });
    if (folder) {
        std::string why;
        lock = platform::DataFolderLock::Take(*folder, why,
                                              [](const std::string& line) { platform::Log(line); });
        if (lock) return {};
        return {why};
    }
    problems.push_back(
        "the game does not run without a folder for the player's progress; name one with "
        "--data-dir DIR");
    return problems;
}

// Standard error, and a dialog over the window for a player who started the game without a
// terminal.
int RefuseToStart(platform::Engine& engine, const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "nonogram: cannot start: %s\n", problem.c_str());
        text += problem + "\n";
    }
    engine.GetHost().ShowError("Nonogram cannot start", text);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<CommandLine> line =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "nonogram: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (line->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    if (!line->headless && !DisplayAvailable()) {
        ExplainHeadless();
        return 1;
    }
    const bool fromInput = line->script == kScriptFromInput;
    std::ifstream script;
    if (!line->script.empty() && !fromInput && !OpenScript(line->script, script)) return 2;
    platform::EngineOptions options;
    options.assetsRoot = line->assetsDir.empty() ? DefaultAssetsDir() : line->assetsDir;
    options.dataDir = line->dataDir;
    options.inMemoryStore = line->inMemoryStore;
    options.seed = line->seed;
    options.wallClockStart = line->now;
    // Declared before the engine: the lock is let go only after the engine's last write.
    std::unique_ptr<platform::DataFolderLock> folderLock;
    std::unique_ptr<platform::Engine> engine;
    try {
        engine = line->headless ? platform::CreateHeadlessEngine(options)
                                : platform::CreateDesktopEngine(
                                      options, "Nonogram");  // retitled in the player's language
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "nonogram: %s\n", failure.what());
        if (!line->headless) ExplainHeadless();
        return 1;
    }

    if (const auto problems = ProgressProblems(options, folderLock); !problems.empty()) {
        return RefuseToStart(*engine, problems);
    }
    platform::RememberWindowPlacement(*engine);
    RegisterComponentTypes(engine->Components());
    SeedRandomDraws(engine->Seed());
    if (const auto problems = StartupProblems(*engine, line->screen, line->testBoard);
        !problems.empty()) {
        return RefuseToStart(*engine, problems);
    }
    if (line->exitAfterFrames > 0) {
        const int64_t frames = line->exitAfterFrames;
        platform::Engine* e = engine.get();
        // Counts frames of the loop: an idle frame shows the picture already on screen, and the
        // first frame always draws, so N = 1 ends right after the first presented frame.
        engine->AddFrameHook(platform::FramePhase::EndOfFrame, [e, frames] {
            if (e->GetTime().frameCount >= frames && e->PresentedFrames() >= 1) e->RequestQuit();
        });
    }
    if (line->play) {
        if (const std::string problem = PlayOptionProblem(*line->play); !problem.empty()) {
            std::fprintf(stderr, "nonogram: %s\n", problem.c_str());
            return 2;
        }
        StartGameAtLaunch(*line->play);
    }
    if (!StartGame(*engine, line->screen, line->testBoard)) return 1;

    if (!line->script.empty()) {
        platform::Automation automation(*engine);
        const bool ok = fromInput ? automation.RunSession(std::cin, std::cout)
                                  : automation.RunScript(script, std::cerr, line->script);
        if (!engine->HasQuit()) automation.Quit();
        const int quitCode = ExitCodeForCaughtErrors();  // thrown while quitting
        return ok ? quitCode : 1;
    }
    engine->Run();
    return ExitCodeForCaughtErrors();
}
