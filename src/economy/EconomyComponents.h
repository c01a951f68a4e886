// Registers the economy's component types ("CommonMod", "ModAd", "CurrentCoin",
// "GetCoinDialog") so that the
// scene's and the screens' layouts can attach them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace economy {

void RegisterEconomyComponents(platform::ComponentRegistry& registry);

}  // namespace economy
