/*
 * Pairs three screen and dialog types with string keys; a template that names one must spell its
 * key exactly as here.
 */
#include "client/ClientComponents.h"

#include "client/ads/TarnAdDialog.h"
#include "client/login/QRCodeDialog.h"
#include "client/login/TRPassUI.h"
#include "platform/engine/ComponentRegistry.h"

namespace client {

void RegisterClientComponents(platform::ComponentRegistry& registry) {
    registry.Register<TarnAdDialog>("TarnAdDialog");
    registry.Register<TRPassUI>("TRPassUI");
    registry.Register<QRCodeDialog>("QRCodeDialog");
}

}  // namespace client
