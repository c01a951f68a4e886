// What scripted play's `tree` reports from the layers above the engine: the open screens of the
// menu and tip stacks, and the texts nodes show.
#pragma once

namespace platform {
class Engine;
}

// Installs the engine's AutomationHooks. Call once per engine, before a script runs.
void WireAutomationReports(platform::Engine& engine);
