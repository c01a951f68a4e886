// Registers the economy's component types ("CommonMod", "ModAd", "CurrentCoin",
// "GetCoinDialog", "StrengthMod", "StrengthItem", "StrengthDialog", "RedeemChoose") so that the
// scene's and the screens' layouts can attach them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace economy {

void RegisterEconomyComponents(platform::ComponentRegistry& registry);

}  // namespace economy
