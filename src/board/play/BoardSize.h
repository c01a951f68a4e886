// The zoom steps of the play screen's board and their fixed tables. Positions are in the
// board area's coordinates: origin at its centre, x right, y up; a layout at (x, y) has the
// anchored position (x, -y).
#pragma once

#include <array>
#include <cstdint>

#include "platform/render/DrawList.h"

namespace board {

enum class BoardSize : std::int32_t {
    Normal = 0,
    X1 = 1,
    X2 = 2,
};

struct BoardSizeTables {
    static constexpr std::array<platform::Vec2, 3> BoardSize_Pos{
        {{100, -100}, {220, -220}, {410, -410}}};
    static constexpr std::array<float, 3> Scale{1.0f, 1.2f, 1.5f};
    // x (respectively y) at scroll 0 and at scroll 1; Normal does not scroll.
    static constexpr std::array<platform::Vec2, 3> BoardSize_border_x{
        {{0, 0}, {220, -40}, {410, -170}}};
    static constexpr std::array<platform::Vec2, 3> BoardSize_border_y{
        {{0, 0}, {-220, 40}, {-410, 170}}};
    // Divisor of the pinned panels' scroll: how far the panel moves back per unit of scroll.
    static constexpr std::array<float, 3> Value{1.0f, 1.74f, 0.982f};
    // The mask shown (index into the masks), -1 for none.
    static constexpr std::array<int, 3> MaskIndex{-1, 1, 0};
    // Canvas units the pinned panels travel over the whole scroll range, before the divisor.
    static constexpr float kPanelScrollSpan = 380;
    // Panel places: touching the grid when zoomed, the small gaps of the resting board.
    static constexpr platform::Vec2 kTopPanelZoomed{0, 100};
    static constexpr platform::Vec2 kLeftPanelZoomed{-100, 0};
    static constexpr platform::Vec2 kTopPanelNormal{0, 100.77f};
    static constexpr platform::Vec2 kLeftPanelNormal{-102.3f, 0};
};

}  // namespace board
