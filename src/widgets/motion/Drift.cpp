/*
 * Moves nodes by a velocity times the seconds that motion::FrameSeconds returns. Move reads the
 * node's rotation each frame and shifts the anchored position, so its path bends when the node
 * turns. AutoTranslate settles a unit heading in Start, and its Update follows that heading
 * whatever the node's rotation.
 */
#include "widgets/motion/Drift.h"

#include <cmath>
#include <numbers>

#include "foundation/util/Random.h"
#include "platform/engine/Node.h"
#include "widgets/motion/Motion.h"

namespace widgets {

using platform::Vec2;

void Move::Update() {
    const float dt = motion::FrameSeconds(*this, /*scaled=*/true);
    if (dt <= 0 || (speed.x == 0 && speed.y == 0)) return;
    platform::Node* node = GetNode();
    // Own axes turn with the element (clockwise on screen) but do not stretch with its scale.
    const double radians = node->Rotation() * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    // Turns `speed` by the node's angle. At 90 degrees a speed of {0, -30} becomes {30, 0}, so
    // what pointed up the screen now points right.
    const Vec2 step{(speed.x * cosine - speed.y * sine) * dt,
                    (speed.x * sine + speed.y * cosine) * dt};
    const Vec2 at = node->AnchoredPosition();
    node->SetAnchoredPosition({at.x + step.x, at.y + step.y});
}

void Move::DeclareFields(platform::FieldVisitor& f) {
    f.Field("speed", speed);
}

// The direction fields are read only here, so changing them later has no effect, while `speed` is
// read each frame.
void AutoTranslate::Start() {
    Vec2 chosen = direction;
    if (isRange) {
        chosen = {foundation::Random::Range(rangeMin.x, rangeMax.x),
                  foundation::Random::Range(rangeMin.y, rangeMax.y)};
        if (!isLess) chosen = {-chosen.x, -chosen.y};
    }
    const float length = std::hypot(chosen.x, chosen.y);
    // Dividing by a zero or non-finite length would spoil the heading. The random angle covers
    // those cases, and heading_ has length 1 either way, leaving the pace to `speed` alone.
    if (length > 0 && std::isfinite(length)) {
        heading_ = {chosen.x / length, chosen.y / length};
    } else {
        const double angle = foundation::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        heading_ = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
}

void AutoTranslate::Update() {
    const float dt = motion::FrameSeconds(*this, /*scaled=*/true);
    if (dt <= 0) return;
    platform::Node* node = GetNode();
    const Vec2 at = node->Position();
    node->SetPosition({at.x + heading_.x * speed * dt, at.y + heading_.y * speed * dt});
}

void AutoTranslate::DeclareFields(platform::FieldVisitor& f) {
    f.Field("isRange", isRange);
    f.Field("isLess", isLess);
    f.Field("rangeMin", rangeMin);
    f.Field("rangeMax", rangeMax);
    f.Field("direction", direction);
    f.Field("speed", speed);
}

}  // namespace widgets
