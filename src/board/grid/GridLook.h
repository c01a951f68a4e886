// The board's colours as the level-data module holds them (a scene's layout may set them), or
// their defaults when no such module runs (a board in a test, a tool).
#pragma once

#include "levels/BoardLook.h"
#include "levels/ModData.h"

namespace board {

inline levels::BoardLook Look() {
    if (levels::ModData* data = levels::ModData::Ins()) return data->look;
    return {};
}

}  // namespace board
