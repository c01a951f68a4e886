// Registers the board's component types (the cells and grid, the play screen and its parts,
// the revive and finish dialogs, the play-state module) so that layouts can attach them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace board {

void RegisterBoardComponents(platform::ComponentRegistry& registry);

}  // namespace board
