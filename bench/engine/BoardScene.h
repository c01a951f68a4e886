// The scene the frame benchmarks draw: a 20 x 20 board of image cells with grid lines, the
// 40 clue labels and a colour tween running on 40 cells.
#pragma once

namespace platform {
class Engine;
class Node;
}  // namespace platform

// Builds the board under the scene root; with `tweens` the 40 cells pulse forever.
platform::Node* BuildBoardScene(platform::Engine& engine, bool tweens);
