/*
 * Ties the text "ModData" to the ModData class in the registry passed in.
 */
#include "model/module/RegisterModelComponents.h"

#include "model/module/ModData.h"
#include "platform/engine/ComponentRegistry.h"

namespace model {

void RegisterModelComponents(platform::ComponentRegistry& registry) {
    registry.Register<ModData>("ModData");
}

}  // namespace model
