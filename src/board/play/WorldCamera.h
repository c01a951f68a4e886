// `ModLogic::_main_camera`: converts pointer positions (canvas units, y down) to the board's
// world space and back (board/grid/WorldSpace.h), so the stroke rules read the design's units.
//
//   platform::Vec3 p = modLogic._main_camera.ScreenToWorldPoint(input.PointerCanvasPosition());
#pragma once

#include "board/grid/WorldSpace.h"
#include "platform/render/DrawList.h"

namespace board {

struct WorldCamera {
    platform::Vec3 ScreenToWorldPoint(platform::Vec2 canvasPoint) const {
        return CanvasToWorld(canvasPoint);
    }
    platform::Vec2 WorldToCanvas(platform::Vec3 worldPoint) const {
        return board::WorldToCanvas(worldPoint);
    }
};

}  // namespace board
