// Registers the model's component types ("ModData") so the scene's layout can attach them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace model {

void RegisterModelComponents(platform::ComponentRegistry& registry);

}  // namespace model
