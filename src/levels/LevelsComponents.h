// Registers the model's component types ("ModData") so the scene's layout can attach them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace levels {

void RegisterLevelsComponents(platform::ComponentRegistry& registry);

}  // namespace levels
