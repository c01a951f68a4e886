// The tutorial's one registration of its component types.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace tutorial {

void RegisterTutorialComponents(platform::ComponentRegistry& registry);

}  // namespace tutorial
