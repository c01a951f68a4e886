/*
 * Keeps at most one scale tween in grow_: enabling replaces it and starts from zero scale,
 * disabling cancels it even halfway.
 */
#include "widgets/effects/X_Effect.h"

#include "platform/engine/Node.h"

namespace widgets {

void X_Effect::OnEnable() {
    if (grow_) grow_->Kill();
    GetNode()->SetLocalScale({0, 0});
    grow_ = platform::DOScale(GetNode(), 1.0f, kGrowSeconds)->SetDelay(kDelaySeconds);
}

void X_Effect::OnDisable() {
    if (grow_) grow_->Kill();
    grow_ = nullptr;
}

}  // namespace widgets
