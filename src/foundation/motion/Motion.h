// Motions of screen elements: the flying coin and the counting number label.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "platform/render/DrawList.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

namespace foundation::Utils {

// A routine that flies `item` from where it is to the canvas point `target` along two smooth
// curves (x and y over t in 0..0.4, through a middle key at t = 0.2 bent by a random
// [-25, 25] in x and [-15, 15] in y), with t = scaled seconds since the start / speed, and
// destroys the item at the first step where t has reached 0.4. Start it on a node or with
// Timer::StartRoutineByThis; it ends early when the item is gone.
platform::Routine MoveToTarget(platform::Node* item, platform::Vec2 target, float speed);

// Counts the label's number from `start` (-1: the number the label shows now, 0 when it shows
// none) to `end` over `duration` scaled seconds with the tween library's default ease,
// showing func(value) (plain decimal without func) at every step. The tween ends with the
// label.
platform::TweenPtr GradientNumber(platform::Text* label, std::int64_t start, std::int64_t end,
                                  float duration,
                                  std::function<std::string(std::int64_t)> func = nullptr);

}  // namespace foundation::Utils
