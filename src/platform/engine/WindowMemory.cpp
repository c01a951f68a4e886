/*
 * Turns a window placement into a line of five integers and back, and ties that text to the host
 * and the settings. The stored text is read and applied once, when RememberWindowPlacement is
 * called; from then on a listener waits for Quit to store the placement of that moment.
 */
#include "platform/engine/WindowMemory.h"

#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {

std::string FormatWindowPlacement(const WindowPlacement& placement) {
    std::ostringstream text;
    text << placement.x << ' ' << placement.y << ' ' << placement.width << ' ' << placement.height
         << ' ' << (placement.fullScreen ? 1 : 0);
    return text.str();
}

std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text) {
    std::istringstream in(text);
    WindowPlacement placement;
    int fullScreen = -1;
    in >> placement.x >> placement.y >> placement.width >> placement.height >> fullScreen;
    // The fail test comes first because skipping white space at the end of the text can itself set
    // the fail bit. Reading on to the end rejects extra text: "10 20 540 960 0 7" gives none.
    if (in.fail() || !(in >> std::ws).eof()) return std::nullopt;
    if (placement.width <= 0 || placement.height <= 0) return std::nullopt;
    if (fullScreen != 0 && fullScreen != 1) return std::nullopt;
    placement.fullScreen = fullScreen == 1;
    return placement;
}

void RememberWindowPlacement(Engine& engine) {
    // Without a placement no listener is added either, so such a host leaves the stored value
    // alone.
    if (!engine.GetHost().Placement()) return;
    SettingsStore& settings = engine.Database();
    if (settings.HasKey(kWindowPlacementKey)) {
        const std::string stored = settings.GetString(kWindowPlacementKey);
        if (const std::optional<WindowPlacement> placement = ParseWindowPlacement(stored)) {
            engine.GetHost().Place(*placement);
        } else {
            Log("the stored window placement '" + stored +
                "' is not x y width height fullscreen; the window opens at its first place");
        }
    }
    engine.AddApplicationListener([&engine](ApplicationEvent event) {
        if (event != ApplicationEvent::Quit) return;
        // Asked anew, since the window may have moved since the start.
        const std::optional<WindowPlacement> placement = engine.GetHost().Placement();
        if (!placement) return;
        const std::string text = FormatWindowPlacement(*placement);
        // A window left as it was costs no write on the way out.
        if (engine.Database().GetString(kWindowPlacementKey) != text) {
            engine.Database().SetString(kWindowPlacementKey, text);
        }
    });
}

}  // namespace platform
