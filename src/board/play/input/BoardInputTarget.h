// What the desktop input of the board (keys, the right button, the wheel, the hover) acts on:
// the play screen while it plays a game and is on top of the screen stack, so that a dialog
// laid over it (revive, restart, finish) takes the keys and the wheel for itself.
#pragma once

#include "platform/render/DrawList.h"

namespace board {

class BlockManager;
class GameBoard;

// The play screen when it takes input now; null otherwise.
GameBoard* BoardTakingInput();

// The board in use when the canvas point lies on it (its cells or its clue panels), seen
// through the mask and under nothing laid over it; null otherwise.
BlockManager* BoardUnderPoint(GameBoard& screen, platform::Vec2 canvasPoint);

}  // namespace board
