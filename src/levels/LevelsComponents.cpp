/*
 * Binds the name "ModData" to its class in the registry passed in.
 */
#include "levels/LevelsComponents.h"

#include "levels/ModData.h"
#include "platform/engine/ComponentRegistry.h"

namespace levels {

void RegisterLevelsComponents(platform::ComponentRegistry& registry) {
    registry.Register<ModData>("ModData");
}

}  // namespace levels
