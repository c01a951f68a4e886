/*
 * Fades a layer through its CanvasGroup, with the current sequence held in fade_. FadeIn starts
 * opaque and ends hidden, while FadeOutIn darkens first and then hands over to FadeIn. Both stop
 * the earlier fade before they touch the layer, so two sequences never compete for the same alpha.
 */
#include "widgets/effects/Black.h"

#include <utility>

#include "foundation/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace widgets {

platform::CanvasGroup* Black::Group() {
    // A group set through the declared field wins. Otherwise the lookup result is kept, and the
    // search is repeated only while the reference is empty.
    if (!group_) group_ = GetNode()->GetComponent<platform::CanvasGroup>();
    if (!group_) foundation::Log("Black on " + GetNode()->Path() + ": no CanvasGroup to fade");
    return group_.Get();
}

void Black::StopFade() {
    if (fade_) fade_->Kill();
    fade_ = nullptr;
}

bool Black::IsFading() const {
    return fade_ && fade_->IsActive();
}

float Black::Opacity() const {
    const platform::CanvasGroup* group = group_.Get();
    return group != nullptr && GetNode()->ActiveSelf() ? group->Alpha() : 0.0f;
}

void Black::FadeIn(float duration, std::function<void()> onFadeIn) {
    StopFade();
    platform::CanvasGroup* group = Group();
    GetNode()->SetActive(true);
    // With nothing to fade, the layer is hidden and the callback runs at once, so a caller that
    // waits for it still goes on.
    if (group == nullptr) {
        GetNode()->SetActive(false);
        if (onFadeIn) onFadeIn();
        return;
    }
    group->SetAlpha(1);
    platform::Ref<platform::Node> layer(GetNode());
    auto sequence = GetEngine().Tweens().NewSequence();
    sequence->Append(platform::DOFade(group, 0, duration)->SetEase(platform::Ease::Linear))
        ->AppendCallback([layer, done = std::move(onFadeIn)] {
            // Hiding comes before the callback, so a new fade started inside the callback is not
            // hidden again by this one.
            if (platform::Node* node = layer.Get()) node->SetActive(false);
            if (done) done();
        });
    sequence->SetTarget(this);
    sequence->SetRealTime(true);
    fade_ = sequence;
}

void Black::FadeOutIn(float duration, std::function<void()> onFadeOut,
                      std::function<void()> onFadeIn) {
    StopFade();
    platform::CanvasGroup* group = Group();
    if (group == nullptr) {
        if (onFadeOut) onFadeOut();
        FadeIn(duration, std::move(onFadeIn));
        return;
    }
    // A hidden layer darkens from clear. One already showing, say at 0.4 in the middle of a fade,
    // goes on from there without a jump.
    if (!GetNode()->ActiveSelf()) group->SetAlpha(0);
    GetNode()->SetActive(true);
    platform::Ref<Black> self(this);
    auto sequence = GetEngine().Tweens().NewSequence();
    sequence->Append(platform::DOFade(group, 1, duration)->SetEase(platform::Ease::Linear))
        ->AppendCallback(
            [self, duration, out = std::move(onFadeOut), in = std::move(onFadeIn)]() mutable {
                if (out) out();
                // The caller's callback has just run and may have destroyed the layer, so it is
                // looked up again through the Ref.
                if (Black* black = self.Get()) black->FadeIn(duration, std::move(in));
            });
    sequence->SetTarget(this);
    sequence->SetRealTime(true);
    fade_ = sequence;
}

void Black::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("canvasGroup", group_);
}

}  // namespace widgets
