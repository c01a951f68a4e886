/*
 * Animates over several frames, once as a routine that moves a node and once as a tween that
 * rewrites a label. Both hold their target through a Ref and test it before each use, since the
 * element may be destroyed between steps.
 */
#include "foundation/motion/Motion.h"

#include <cmath>

#include "foundation/motion/SmoothCurve.h"
#include "foundation/util/NumberText.h"
#include "foundation/util/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace foundation::Utils {

platform::Routine MoveToTarget(platform::Node* item, platform::Vec2 target, float speed) {
    platform::Ref<platform::Node> flying = item;
    // A zero speed would divide by zero below, and a negative one would make t run backwards and
    // never reach 0.4.
    if (!flying || speed <= 0) co_return;
    const platform::Vec2 from = flying->Position();
    SmoothCurve x, y;
    x.AddKey(0, from.x);
    x.AddKey(0.4f, target.x);
    y.AddKey(0, from.y);
    y.AddKey(0.4f, target.y);
    // The bend is added to the start position, not to the halfway point. Adding this key last is
    // fine because AddKey sorts by time.
    x.AddKey(0.2f, from.x + Random::Range(-25.0f, 25.0f));
    y.AddKey(0.2f, from.y + Random::Range(-15.0f, 15.0f));
    platform::Engine& engine = flying->GetEngine();
    const double start = engine.GetTime().time;
    while (flying) {
        co_await platform::NextFrame();
        if (!flying) co_return;
        // A larger speed means a slower flight: with speed 2, t reaches 0.4 after 0.8 seconds.
        const float t = static_cast<float>((engine.GetTime().time - start) / speed);
        if (t >= 0.4f) {
            flying->Destroy();
            co_return;
        }
        flying->SetPosition({x.Evaluate(t), y.Evaluate(t)});
    }
}

platform::TweenPtr GradientNumber(platform::Text* label, std::int64_t start, std::int64_t end,
                                  float duration, std::function<std::string(std::int64_t)> func) {
    if (label == nullptr) return nullptr;
    // Since -1 is the marker for the shown number, a count cannot start from a literal -1.
    if (start == -1) start = NumberText::ParseLong(label->GetText()).value_or(0);
    if (!func) func = [](std::int64_t v) { return std::to_string(v); };
    platform::Ref<platform::Text> target = label;
    const double from = static_cast<double>(start), to = static_cast<double>(end);
    auto tween = platform::DOVirtualFloat(
        label->GetEngine(), 0.0f, 1.0f, duration, [target, from, to, func](float progress) {
            if (!target) return;
            // Rounds to the nearest whole number, halves away from zero: from 10 to 20 at progress
            // 0.25 gives 12.5, shown as 13.
            target->SetText(func(std::llround(from + (to - from) * progress)));
        });
    tween->SetTarget(label);
    return tween;
}

}  // namespace foundation::Utils
