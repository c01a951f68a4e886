/*
 * Pairs four component classes with their names in the registry it is given; templates find a
 * class by that exact string, so renaming one breaks them.
 */
#include "foundation/FoundationComponents.h"

#include "foundation/modules/ModController.h"
#include "foundation/modules/ModFsm.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/ComponentRegistry.h"

namespace foundation {

void RegisterFoundationComponents(platform::ComponentRegistry& registry) {
    registry.Register<ModMenu>("ModMenu");
    registry.Register<ModTip>("ModTip");
    registry.Register<ModController>("ModController");
    registry.Register<ModFsm>("ModFsm");
}

}  // namespace foundation
