#include "board/dialogs/DialogComponents.h"

#include "platform/engine/ComponentRegistry.h"

namespace board {

void RegisterDialogComponents(platform::ComponentRegistry& /*registry*/) {}

}  // namespace board
