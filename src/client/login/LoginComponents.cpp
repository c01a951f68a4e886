/*
 * Ties each account screen class to the string key the component registry files it under.
 */
#include "client/login/LoginComponents.h"

#include "client/login/QRCodeDialog.h"
#include "client/login/TRPassUI.h"
#include "platform/engine/ComponentRegistry.h"

namespace client {

void RegisterLoginComponents(platform::ComponentRegistry& registry) {
    registry.Register<TRPassUI>("TRPassUI");
    registry.Register<QRCodeDialog>("QRCodeDialog");
}

}  // namespace client
