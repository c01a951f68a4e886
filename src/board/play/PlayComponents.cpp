#include "board/play/PlayComponents.h"

#include "platform/engine/ComponentRegistry.h"

namespace board {

void RegisterPlayComponents(platform::ComponentRegistry& /*registry*/) {}

}  // namespace board
