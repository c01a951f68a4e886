// Registers the daily challenge's and the statistics page's component types.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace daily {

void RegisterDailyComponents(platform::ComponentRegistry& registry);

}  // namespace daily
