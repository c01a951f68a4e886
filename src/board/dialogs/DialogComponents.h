// Registers the revive and finish dialogs.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace board {

void RegisterDialogComponents(platform::ComponentRegistry& registry);

}  // namespace board
