// Registers the cells and the board grid.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace board {

void RegisterGridComponents(platform::ComponentRegistry& registry);

}  // namespace board
