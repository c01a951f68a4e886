// The desktop window opens where the player left it: its size, position and full screen are
// kept in the player's settings between runs.
#pragma once

#include <optional>
#include <string>

#include "platform/host/Host.h"

namespace platform {

class Engine;

// The settings key the placement is kept under.
inline constexpr const char* kWindowPlacementKey = "WindowPlacement";

// "x y width height fullscreen", as kept in the settings.
std::string FormatWindowPlacement(const WindowPlacement& placement);
// None for text that is not such a placement (a hand-edited or damaged value).
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text);

// Places the engine's window as the settings remember it, and stores its placement when the
// game quits. Nothing for a host without a window; a value that cannot be read is logged and
// the window keeps its first placement.
void RememberWindowPlacement(Engine& engine);

}  // namespace platform
