#include "board/grid/GridComponents.h"

#include "platform/engine/ComponentRegistry.h"

namespace board {

void RegisterGridComponents(platform::ComponentRegistry& /*registry*/) {}

}  // namespace board
