// The component types of the shared widgets, by the names templates give them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace widgets {

void RegisterWidgetComponents(platform::ComponentRegistry& registry);

}  // namespace widgets
