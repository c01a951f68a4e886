/*
 * Makes the play components known to the registry under fixed names, then passes the registry on
 * for the input components.
 */
#include "board/play/PlayComponents.h"

#include "board/play/GameBoard.h"
#include "board/play/HintShow.h"
#include "board/play/ModLogic.h"
#include "board/play/RestartBoard.h"
#include "board/play/input/InputComponents.h"
#include "platform/engine/ComponentRegistry.h"

namespace board {

// Each string is the name its type is registered under, so renaming a class need not change it.
void RegisterPlayComponents(platform::ComponentRegistry& registry) {
    registry.Register<ModLogic>("ModLogic");
    registry.Register<GameBoard>("GameBoard");
    registry.Register<HintShow>("HintShow");
    registry.Register<RestartBoard>("RestartBoard");
    RegisterInputComponents(registry);
}

}  // namespace board
