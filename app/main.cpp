// Desktop entry point: a window (or the headless surface), the game's component types, the
// first screen, then the frame loop until the orderly quit.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameSetup.h"
#include "platform/engine/Automation.h"
#include "platform/engine/CaughtErrors.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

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

std::string DefaultAssetsDir() {
    if (const char* fromEnvironment = std::getenv("NONOGRAM_ASSETS");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return NONOGRAM_ASSETS_DIR;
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
    platform::EngineOptions options;
    options.assetsRoot = line->assetsDir.empty() ? DefaultAssetsDir() : line->assetsDir;
    options.dataDir = line->dataDir;
    options.seed = line->seed;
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

    RegisterComponentTypes(engine->Components());
    SeedRandomDraws(engine->Seed());
    if (line->exitAfterFrames > 0) {
        const int64_t frames = line->exitAfterFrames;
        platform::Engine* e = engine.get();
        // Counts frames of the loop: an idle frame shows the picture already on screen, and the
        // first frame always draws, so N = 1 ends right after the first presented frame.
        engine->AddFrameHook(platform::FramePhase::EndOfFrame, [e, frames] {
            if (e->GetTime().frameCount >= frames && e->PresentedFrames() >= 1) e->RequestQuit();
        });
    }
    if (!StartGame(*engine, line->screen, line->testBoard) && !line->screen.empty()) {
        return 1;
    }

    if (!line->script.empty()) {
        std::ifstream script(line->script);
        if (!script) {
            std::fprintf(stderr, "nonogram: cannot read the script %s\n", line->script.c_str());
            return 2;
        }
        platform::Automation automation(*engine);
        const bool ok = automation.RunScript(script, std::cerr, line->script);
        if (!engine->HasQuit()) automation.Quit();
        const int quitCode = ExitCodeForCaughtErrors();  // thrown while quitting
        return ok ? quitCode : 1;
    }
    engine->Run();
    return ExitCodeForCaughtErrors();
}
