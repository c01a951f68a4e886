/*
 * Names an event by using its number as an array index, so kNames must follow the enumerator order
 * without gaps.
 */
#include "foundation/events/EventDefine.h"

#include <array>

namespace foundation {

std::string ToString(EventDefine event) {
    static constexpr std::array<const char*, 14> kNames = {
        "None",       "ExitBlock",   "PointerUp",  "SendBlockPos", "BlockPos_1",
        "BlockPos_2", "BlockPos_v3", "Tutorial_1", "Tutorial_2",   "RestartGame",
        "BlockState", "TouchWrong",  "HintOn",     "GameReStart"};
    auto index = static_cast<std::int32_t>(event);
    // 13 gives "GameReStart"; 14 is past the end and gives "14".
    if (index >= 0 && index < static_cast<std::int32_t>(kNames.size())) return kNames[index];
    return std::to_string(index);
}

}  // namespace foundation
