// Registers the advert screens' component types, so templates can name them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace client {

void RegisterAdComponents(platform::ComponentRegistry& registry);

}  // namespace client
