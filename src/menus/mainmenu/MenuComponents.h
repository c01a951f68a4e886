// Registers the main menu's component types, so templates can name them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace menus {

// Also registers the foundation's, the localization's and the shared widgets' types the menu
// scene needs.
void RegisterMenuComponents(platform::ComponentRegistry& registry);

// The scene a run starts in (and a restart loads again).
inline constexpr const char* kMenuScene = "Menu";

}  // namespace menus
