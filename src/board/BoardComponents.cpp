/*
 * Passes one registry to the grid, play and dialog groups in turn, so a single call registers them
 * all.
 */
#include "board/BoardComponents.h"

#include "board/dialogs/DialogComponents.h"
#include "board/grid/GridComponents.h"
#include "board/play/PlayComponents.h"

namespace board {

void RegisterBoardComponents(platform::ComponentRegistry& registry) {
    RegisterGridComponents(registry);
    RegisterPlayComponents(registry);
    RegisterDialogComponents(registry);
}

}  // namespace board
