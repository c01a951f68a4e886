#include "economy/EconomyComponents.h"

#include "economy/CommonMod.h"
#include "economy/CurrentCoin.h"
#include "economy/GetCoinDialog.h"
#include "economy/ModAd.h"
#include "platform/engine/ComponentRegistry.h"

namespace economy {

void RegisterEconomyComponents(platform::ComponentRegistry& registry) {
    registry.Register<CommonMod>("CommonMod");
    registry.Register<ModAd>("ModAd");
    registry.Register<CurrentCoin>("CurrentCoin");
    registry.Register<GetCoinDialog>("GetCoinDialog");
}

}  // namespace economy
