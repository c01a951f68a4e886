/*
 * Ties both grid component classes to the string names under which the registry knows them.
 */
#include "board/grid/GridComponents.h"

#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace board {

void RegisterGridComponents(platform::ComponentRegistry& registry) {
    registry.Register<Block>("Block");
    registry.Register<BlockManager>("BlockManager");
}

}  // namespace board
