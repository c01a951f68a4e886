// What the desktop program builds for each run of the game and hands to the layers that need
// it: the desktop substitute of the phone's shell, which the start-up gives the client, and the
// player notices (banner and waiting indicator) through which the client speaks to the player.
#pragma once

namespace platform {
class Engine;
}

// Hands the engine's client layer its notices and the start-up its shell. Call once per engine,
// before the game's scene or a screen is opened.
void WireDesktopServices(platform::Engine& engine);
