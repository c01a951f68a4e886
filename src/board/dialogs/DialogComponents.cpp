/*
 * Registers each dialog class under a fixed string, which does not follow along when the class is
 * renamed.
 */
#include "board/dialogs/DialogComponents.h"

#include "board/dialogs/FinishDialog.h"
#include "board/dialogs/ReviveDialog.h"
#include "platform/engine/ComponentRegistry.h"

namespace board {

void RegisterDialogComponents(platform::ComponentRegistry& registry) {
    registry.Register<FinishDialog>("FinishDialog");
    registry.Register<ReviveDialog>("ReviveDialog");
}

}  // namespace board
