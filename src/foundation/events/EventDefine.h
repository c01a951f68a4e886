// Ids of the board-level signals that travel through EventCenter. The numbers are part of the
// design (other code and logs refer to them), so each is written out.
#pragma once

#include <cstdint>
#include <string>

namespace foundation {

enum class EventDefine : std::int32_t {
    None = 0,
    ExitBlock = 1,
    PointerUp = 2,
    SendBlockPos = 3,  // cell position (3 floats)
    BlockPos_1 = 4,
    BlockPos_2 = 5,    // position (2 floats)
    BlockPos_v3 = 6,   // cell position (3 floats), cell Coords
    Tutorial_1 = 7,    // int: row index of a finished row
    Tutorial_2 = 8,    // none
    RestartGame = 9,   // the game record
    BlockState = 10,   // int mark, int row, int column
    TouchWrong = 11,   // int change of lives
    HintOn = 12,       // none
    GameReStart = 13,  // int, int
};

// The enumerator's name ("BlockState"); the number for a value outside the enumeration.
std::string ToString(EventDefine event);

}  // namespace foundation
