// Registers the foundation's component types with the engine's registry, so that scene and
// screen templates can attach them by name ("ModMenu", "ModTip", "ModController", "ModFsm").
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace foundation {

void RegisterFoundationComponents(platform::ComponentRegistry& registry);

}  // namespace foundation
