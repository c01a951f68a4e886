/*
 * Changes an element's size once or continuously. AutoScale multiplies the node's size in Start,
 * while AutoScale2 runs a coroutine that steps the scale each frame. Every enable begins that
 * coroutine afresh, with its delay and growing first, from whatever scale the node has by then.
 */
#include "widgets/motion/Pulse.h"

#include <cmath>

#include "foundation/util/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"

namespace widgets {

void AutoScale::Start() {
    const float factor = foundation::Random::Range(minScale, maxScale);
    const platform::Vec2 size = GetNode()->Size();
    GetNode()->SetSize({size.x * factor, size.y * factor});
}

void AutoScale::DeclareFields(platform::FieldVisitor& f) {
    f.Field("maxScale", maxScale);
    f.Field("minScale", minScale);
}

void AutoScale2::OnEnable() {
    StartRoutine(Pulse());
}

platform::Routine AutoScale2::Pulse() {
    if (delaytime > 0) co_await platform::Wait(delaytime);
    platform::Node* node = GetNode();
    float direction = 1;  // growing; the speed is read each frame, so it may change live
    while (true) {
        const float dt = GetEngine().GetTime().deltaTime;
        // `direction` alone carries the sign, so a negative `speed` acts like a positive one.
        const float step = direction * std::fabs(speed) * dt;
        const platform::Vec2 scale = node->LocalScale();
        const float grown = scale.x + step;
        node->SetLocalScale({grown, scale.y + step});
        if (dt > 0) GetEngine().KeepAwake(0.1);
        // Only x is compared with the limits. Checking the direction as well keeps the top from
        // triggering again while the scale is still above `h` on its way down.
        if (direction > 0 && grown >= h) {
            if (ismin) {
                // `direction` stays 1, so growth resumes from zero and `l` plays no part in this
                // mode.
                node->SetLocalScale({0, 0});
            } else {
                direction = -1;
                co_await platform::Wait(kPauseSeconds);
                // Not awaited, so the flip runs alongside the shrinking, which resumes on the next
                // frame.
                platform::DORotate(node, node->Rotation() + 180, kFlipSeconds);
            }
        } else if (direction < 0 && grown <= l) {
            direction = 1;
        }
        co_await platform::NextFrame();
    }
}

void AutoScale2::DeclareFields(platform::FieldVisitor& f) {
    f.Field("speed", speed);
    f.Field("h", h);
    f.Field("l", l);
    f.Field("delaytime", delaytime);
    f.Field("ismin", ismin);
}

}  // namespace widgets
