// Ids of the deferred messenger. Messenger takes plain unsigned ids; these name the ones the game
// reserves.
#pragma once

#include <cstdint>

namespace foundation {

enum class MessageId : std::uint32_t {
    None = 0,
    TouchWrong = 1,
    BlockState = 2,
    GameReStart = 3,
    HintOn = 4,
    TouchBlock = 5,
    ReachEndOfLevel = 6,
    ReStartGame = 7,
    InStartCir = 8,
};

}  // namespace foundation
