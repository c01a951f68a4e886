// Registers the play screen, its view, the play-state module and the restart dialog.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace board {

void RegisterPlayComponents(platform::ComponentRegistry& registry);

}  // namespace board
