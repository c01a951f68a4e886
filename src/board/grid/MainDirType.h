// The main direction of a stroke, worked out afresh every frame from the pressed cell's
// centre (`Up` is towards row 0, since world y grows upward). The numbers are the design's.
#pragma once

#include <cstdint>

namespace board {

enum class MainDirType : std::int32_t {
    None = 0,
    Right = 1,
    Left = 2,
    Up = 3,
    Down = 4,
};

}  // namespace board
