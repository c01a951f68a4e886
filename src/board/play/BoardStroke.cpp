/*
 * Turns pointer positions into a selection and then into marks. The stroke itself keeps just the
 * start and the directions; the selected cells live in the BlockManager, where Follow updates them
 * and Release picks them up.
 */
#include "board/play/BoardStroke.h"

#include <cmath>
#include <vector>

#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"

namespace board {

MainDirType BoardStroke::MainDirection(platform::Vec3 from, platform::Vec3 to) {
    const float dx = std::fabs(to.x - from.x);
    const float dy = std::fabs(to.y - from.y);
    if (dx > dy) return to.x > from.x ? MainDirType::Right : MainDirType::Left;
    return to.y > from.y ? MainDirType::Up : MainDirType::Down;
}

void BoardStroke::Press(BlockManager& grid, platform::Vec3 pos, model::Coords coords) {
    down_pos = pos;
    down_coords = coords;
    grid.ClearSelectList();
}

bool BoardStroke::BubbleDue(platform::Vec3 p) const {
    return std::fabs(p.x - down_pos.x) > kBubbleThreshold ||
           std::fabs(p.y - down_pos.y) > kBubbleThreshold;
}

void BoardStroke::Follow(BlockManager& grid, platform::Vec3 p) {
    p.z = 0;
    cur_dir = MainDirection(down_pos, p);
    // The cells of the old direction lie off the line SearchBlock is about to walk, so nothing
    // else would deselect them.
    if (cur_dir != last_dir) {
        grid.FadeSelection();
        grid.ClearSelectList();
    }
    last_dir = cur_dir;
    grid.SearchBlock(down_coords, p, cur_dir);
}

void BoardStroke::Release(BlockManager& grid) {
    // Zero makes Active() report that no stroke runs.
    down_pos = {};
    grid.FadeSelection();
    // Marking a cell may finish lines and move other cells' marks: walk a copy.
    const std::vector<Block*> valid = grid.Cur_Sele_Block_Valid();
    for (Block* block : valid) {
        if (block == nullptr) continue;
        // Read before the cell is marked; a cell that disagrees is still marked, and then the walk
        // ends.
        const bool agrees = block->CheckAnwser();
        block->CompleteAnswer();
        if (!agrees) break;
    }
}

}  // namespace board
