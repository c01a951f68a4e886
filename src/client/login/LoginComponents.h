// The account screens' component types ("TRPassUI", "QRCodeDialog"), for their templates.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace client {

void RegisterLoginComponents(platform::ComponentRegistry& registry);

}  // namespace client
