/*
 * Ties the advert dialog class to the string key the component registry files it under.
 */
#include "client/ads/AdComponents.h"

#include "client/ads/TarnAdDialog.h"
#include "platform/engine/ComponentRegistry.h"

namespace client {

void RegisterAdComponents(platform::ComponentRegistry& registry) {
    registry.Register<TarnAdDialog>("TarnAdDialog");
}

}  // namespace client
