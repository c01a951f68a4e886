// The component types of the client's screens and dialogs (the advert dialog, the account
// screens), for templates to name.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace client {

void RegisterClientComponents(platform::ComponentRegistry& registry);

}  // namespace client
