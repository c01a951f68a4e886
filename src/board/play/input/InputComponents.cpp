/*
 * Registers the four desktop input component types under text names equal to their class names;
 * anything that looks a type up by name must use exactly these strings.
 */
#include "board/play/input/InputComponents.h"

#include "board/play/input/BoardKeyboard.h"
#include "board/play/input/BoardWheel.h"
#include "board/play/input/LineHover.h"
#include "board/play/input/SecondaryStroke.h"
#include "platform/engine/ComponentRegistry.h"

namespace board {

void RegisterInputComponents(platform::ComponentRegistry& registry) {
    registry.Register<SecondaryStroke>("SecondaryStroke");
    registry.Register<BoardKeyboard>("BoardKeyboard");
    registry.Register<BoardWheel>("BoardWheel");
    registry.Register<LineHover>("LineHover");
}

}  // namespace board
