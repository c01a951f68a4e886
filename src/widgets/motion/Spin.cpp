/*
 * Adds a share of the turning speed to the node's rotation each frame and lets motion::Turned
 * bound the sum. AutoRotate takes its sign from direction_, Rotate from `eulerAngle` itself.
 */
#include "widgets/motion/Spin.h"

#include "foundation/util/Random.h"
#include "platform/engine/Node.h"
#include "widgets/motion/Motion.h"

namespace widgets {

void AutoRotate::Start() {
    // The draw overwrites the template's `clockwise`. Update uses only direction_, so changing
    // `clockwise` after this has no effect.
    if (randomDir) clockwise = foundation::Random::Value() < 0.5f;
    direction_ = clockwise ? 1.0f : -1.0f;
}

void AutoRotate::Update() {
    const float dt = motion::FrameSeconds(*this, /*scaled=*/true);
    if (dt > 0)
        GetNode()->SetRotation(motion::Turned(GetNode()->Rotation(), speed * direction_ * dt));
}

void AutoRotate::DeclareFields(platform::FieldVisitor& f) {
    f.Field("clockwise", clockwise);
    f.Field("randomDir", randomDir);
    f.Field("speed", speed);
}

void Rotate::Update() {
    // `timeScale` is read each frame, so the clock can be switched while the element turns.
    const float dt = motion::FrameSeconds(*this, timeScale);
    if (dt > 0) GetNode()->SetRotation(motion::Turned(GetNode()->Rotation(), eulerAngle * dt));
}

void Rotate::DeclareFields(platform::FieldVisitor& f) {
    f.Field("eulerAngle", eulerAngle);
    f.Field("timeScale", timeScale);
}

}  // namespace widgets
