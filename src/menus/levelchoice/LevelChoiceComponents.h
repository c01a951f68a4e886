// Registers the level choice's component types.
#pragma once

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace menus {

void RegisterLevelChoiceComponents(platform::ComponentRegistry& registry);

}  // namespace menus
