// The play-state flags the cells read when they are marked. They belong to the play-state
// module (`ModLogic` owns one PlayFlags and hands it to each board with
// BlockManager::SetPlayFlags); the grid only reads them, so it does not depend on the play
// screen. A board that was handed none reads the defaults below.
#pragma once

namespace board {

struct PlayFlags {
    bool _isBlockMode = true;   // true = fill mode, false = X mode
    bool _is_hint_on = false;   // the hint switch is on: the next cell is revealed for coins
    bool isInTutorial = false;  // the tutorial runs: no run maps, no single-number greying
};

}  // namespace board
