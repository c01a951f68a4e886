/*
 * Spawns template copies in bursts from a routine that OnEnable starts and OnDisable stops. Spawn
 * does the timing, and SpawnOne makes and places a single copy, returning false only when the
 * template cannot be instantiated, which ends the routine. Living copies are found by their name
 * among the children, so no separate list has to be kept in step.
 */
#include "widgets/effects/RotateRectangle.h"

#include <algorithm>

#include "foundation/core/Log.h"
#include "foundation/util/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Tween.h"

namespace widgets {

namespace {
constexpr const char* kCopyName = "Copy";
}

void RotateRectangle::OnEnable() {
    if (templatePath.empty()) {
        foundation::Log("RotateRectangle on " + GetNode()->Path() + ": no template to copy");
        return;
    }
    spawner_ = StartRoutine(Spawn());
}

void RotateRectangle::OnDisable() {
    spawner_.Stop();
}

platform::Routine RotateRectangle::Spawn() {
    // Waits of zero still last a frame each, so no setting can make this spin in one frame.
    co_await platform::Wait(spawnCd2);
    while (true) {
        for (int i = 0; i < count; ++i) {
            // A template that cannot be made has been reported by the loader; once is enough.
            if (!SpawnOne()) co_return;
            co_await platform::Wait(spawnCd2);
        }
        // Takes off the time the burst has already used: with 5, 0.5 and 3 that leaves 5 - 1.5 =
        // 3.5 seconds. A burst longer than spawnCd1 gives 0 instead of a negative wait.
        co_await platform::Wait(std::max(0.0f, spawnCd1 - spawnCd2 * count));
    }
}

bool RotateRectangle::SpawnOne() {
    int alive = 0;
    for (const auto& child : GetNode()->Children()) {
        // A copy waiting to be destroyed can still be among the children, so it is left out of the
        // count.
        if (child->Name() == kCopyName && !child->IsDestroyPending()) ++alive;
    }
    // Being full counts as success: this copy is skipped, and the routine keeps its rhythm until
    // there is room again.
    if (alive >= kMostAlive) return true;
    platform::Node* copy = GetEngine().Templates().Instantiate(templatePath, GetNode());
    if (copy == nullptr) return false;
    copy->SetName(kCopyName);
    copy->SetAnchoredPosition({static_cast<float>(foundation::Random::Range(x1, x2)),
                               static_cast<float>(foundation::Random::Range(y1, y2))});
    ++spawned_;
    if (lifetime > 0) {
        // The copy may be gone before its lifetime is over, so the delayed call holds a Ref and
        // checks it.
        platform::Ref<platform::Node> held(copy);
        GetEngine()
            .Tweens()
            .DelayedCall(lifetime,
                         [held] {
                             if (platform::Node* node = held.Get()) node->Destroy();
                         })
            ->SetTarget(copy);
    }
    return true;
}

void RotateRectangle::DeclareFields(platform::FieldVisitor& f) {
    f.Field("spawnCd1", spawnCd1);
    f.Field("spawnCd2", spawnCd2);
    f.Field("count", count);
    f.Field("x1", x1);
    f.Field("x2", x2);
    f.Field("y1", y1);
    f.Field("y2", y2);
    f.Field("template", templatePath);
    f.Field("lifetime", lifetime);
}

}  // namespace widgets
