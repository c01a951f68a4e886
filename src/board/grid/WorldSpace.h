// The board's world space: one world unit is ten canvas units and world y grows upward, so
// the design's direction rules (`Up` = towards row 0), its 4-unit bubble threshold and its
// per-unit flash and fade delays read as intended. z is always 0.
//
//   platform::Vec3 p = board::CanvasToWorld(pointerCanvasPosition);
#pragma once

#include <cmath>

#include "platform/render/DrawList.h"

namespace board {

inline constexpr float kCanvasUnitsPerWorldUnit = 10.0f;

inline platform::Vec3 CanvasToWorld(platform::Vec2 canvas) {
    return {canvas.x / kCanvasUnitsPerWorldUnit, -canvas.y / kCanvasUnitsPerWorldUnit, 0.0f};
}

inline platform::Vec2 WorldToCanvas(platform::Vec3 world) {
    return {world.x * kCanvasUnitsPerWorldUnit, -world.y * kCanvasUnitsPerWorldUnit};
}

inline float WorldDistance(platform::Vec3 a, platform::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

}  // namespace board
