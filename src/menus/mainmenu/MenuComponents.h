// Registers the menus' component types (main menu, test panel, language screen), so templates
// can name them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace menus {

void RegisterMenuComponents(platform::ComponentRegistry& registry);

// The scene a run starts in (and a restart loads again).
inline constexpr const char* kMenuScene = "Menu";

}  // namespace menus
