// The stroke of the play screen: a press on a cell starts it, every frame the pointer held
// works out the main direction afresh from the pressed cell's centre and highlights the cells
// the pointer has passed along it, and the release marks the highlighted unmarked cells in
// order until the first that disagrees with the mode. Positions are world space (y up).
#pragma once

#include "board/grid/MainDirType.h"
#include "model/GameType.h"
#include "platform/render/DrawList.h"

namespace board {

class BlockManager;

class BoardStroke {
  public:
    // World units the pointer must leave the pressed cell's centre by (strictly) before the
    // count bubble shows.
    static constexpr float kBubbleThreshold = 4;

    platform::Vec3 down_pos{};  // the pressed cell's centre; zero: no stroke
    model::Coords down_coords{};
    MainDirType cur_dir = MainDirType::None;
    MainDirType last_dir = MainDirType::None;

    bool Active() const { return down_pos.x != 0 || down_pos.y != 0 || down_pos.z != 0; }

    // The press: the stroke starts from that cell, both selections empty.
    void Press(BlockManager& grid, platform::Vec3 pos, model::Coords coords);
    // Whether the pointer at `p` has left the pressed cell's centre far enough for the count
    // bubble.
    bool BubbleDue(platform::Vec3 p) const;
    // One frame with the pointer held at `p`. A turn to another direction clears the
    // selection before the search.
    void Follow(BlockManager& grid, platform::Vec3 p);
    // The release: the stroke ends and the highlighted unmarked cells are marked in the
    // board's current mode, in order, the walk stopping after the first wrong one.
    void Release(BlockManager& grid);

    // dx > dy: Right or Left; otherwise (ties and no movement included) Up or Down.
    static MainDirType MainDirection(platform::Vec3 from, platform::Vec3 to);
};

}  // namespace board
