// Registers the level library's component type ("ModData") so that the scene's layout can
// attach it.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace levels {

void RegisterLevelsComponents(platform::ComponentRegistry& registry);

}  // namespace levels
