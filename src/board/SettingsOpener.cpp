/*
 * Keeps the installed callback among the engine's own instances rather than in a global, and looks
 * it up when the button asks.
 */
#include "board/SettingsOpener.h"

#include "foundation/core/Log.h"
#include "foundation/modules/EngineState.h"
#include "platform/engine/Engine.h"

namespace board {

namespace {
struct InstalledOpener {
    std::function<void()> open;
};
}  // namespace

void SettingsOpener::Install(platform::Engine& engine, std::function<void()> open) {
    engine.Instances().Get<InstalledOpener>().open = std::move(open);
}

void SettingsOpener::Open() {
    const InstalledOpener* installed = foundation::EngineState<InstalledOpener>::Find();
    // An empty function counts as not installed, since calling it would throw.
    if (installed == nullptr || !installed->open) {
        foundation::Log("the settings dialog is not installed in this program");
        return;
    }
    installed->open();
}

}  // namespace board
