/*
 * Answers the screen stack's show and resume calls with a fade through the shared black layer or a
 * restart of the tweens on the same node.
 */
#include "widgets/effects/ScreenEffects.h"

#include "foundation/core/Log.h"
#include "platform/engine/Node.h"
#include "widgets/effects/Black.h"
#include "widgets/effects/TweenAnimation.h"

namespace widgets {

void UIFadeIn::Fade() {
    // Looked up at each fade; a scene without the layer gets a log line and no fade.
    if (Black* black = Black::Ins()) {
        black->FadeIn(kFadeSeconds);
    } else {
        foundation::Log("UIFadeIn on " + GetNode()->Path() + ": no black layer in the scene");
    }
}

void UIFadeIn::OnUIShow(const foundation::UIArgs&) {
    if (!onlyOnResume) Fade();
}

void UIFadeIn::OnUIResume(bool fromCover) {
    if (fromCover) Fade();
}

void UIFadeIn::DeclareFields(platform::FieldVisitor& f) {
    f.Field("onlyOnResume", onlyOnResume);
}

void TweenOnUIShow::OnUIShow(const foundation::UIArgs&) {
    for (TweenAnimation* animation : GetNode()->GetComponents<TweenAnimation>()) {
        animation->Rewind();
        animation->PlayForward();
    }
}

}  // namespace widgets
