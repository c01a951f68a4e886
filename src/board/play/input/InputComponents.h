// The desktop input of the board, registered by the play part's registration.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace board {

void RegisterInputComponents(platform::ComponentRegistry& registry);

}  // namespace board
