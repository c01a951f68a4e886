/*
 * Runs one property of a node from a start to an end value through the engine's tween list. Awake
 * turns the template's number lists into start_ and end_, and later replays reuse those instead of
 * reading the node again, so a relative tween does not creep further with each run. Read and Write
 * map the chosen kind onto a Vec2, where the kinds of one number use x alone. tween_ holds the
 * current run, which is killed before another begins or the component is destroyed.
 */
#include "widgets/effects/TweenAnimation.h"

#include "foundation/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace widgets {

using platform::Vec2;

namespace {
bool TakesOneNumber(TweenAnimation::Kind kind) {
    return kind == TweenAnimation::Kind::Rotate || kind == TweenAnimation::Kind::Fade;
}
}  // namespace

Vec2 TweenAnimation::Read() const {
    const platform::Node* node = GetNode();
    switch (kind) {
        case Kind::AnchorPos:
            return node->AnchoredPosition();
        case Kind::Scale:
            return node->LocalScale();
        case Kind::Rotate:
            return {node->Rotation(), 0};
        case Kind::Size:
            return node->SizeDelta();
        case Kind::Fade:
            if (const auto* group = node->GetComponent<platform::CanvasGroup>())
                return {group->Alpha(), 0};
            if (const auto* graphic = node->GetComponent<platform::Graphic>())
                return {graphic->Alpha(), 0};
            // With neither component there is no alpha to read, so the element counts as fully
            // opaque; Write does nothing in that case.
            return {1, 0};
    }
    return {};
}

void TweenAnimation::Write(Vec2 value) {
    platform::Node* node = GetNode();
    switch (kind) {
        case Kind::AnchorPos:
            node->SetAnchoredPosition(value);
            return;
        case Kind::Scale:
            node->SetLocalScale(value);
            return;
        case Kind::Rotate:
            node->SetRotation(value.x);
            return;
        case Kind::Size:
            node->SetSizeDelta(value);
            return;
        case Kind::Fade:
            // Same order as in Read, so the alpha is written to the component it was read from.
            if (auto* group = node->GetComponent<platform::CanvasGroup>()) {
                group->SetAlpha(value.x);
            } else if (auto* graphic = node->GetComponent<platform::Graphic>()) {
                graphic->SetAlpha(value.x);
            }
            return;
    }
}

// An empty list yields the fallback. A single number fills x, and y as well for Scale only: [0.9]
// becomes {0.9, 0.9} for Scale but {0.9, 0} for AnchorPos. Numbers beyond those the kind uses are
// dropped.
Vec2 TweenAnimation::Parse(const std::vector<float>& values, Vec2 fallback) const {
    if (values.empty()) return fallback;
    if (TakesOneNumber(kind) || values.size() == 1) {
        if (values.size() > 1) {
            foundation::Log("TweenAnimation on " + GetNode()->Path() + ": takes one number");
        }
        return {values[0], kind == Kind::Scale ? values[0] : 0.0f};
    }
    return {values[0], values[1]};
}

void TweenAnimation::Awake() {
    start_ = Parse(from, Read());
    // start_ has to be set first, as it is the fallback for an empty `to`.
    end_ = Parse(to, start_);
    // With a start of {10, 0} and `to` [0, -24] the end becomes {10, -24}.
    if (relative) end_ = {start_.x + end_.x, start_.y + end_.y};
    ready_ = true;
}

void TweenAnimation::Start() {
    // A run that something else has already begun is left alone instead of being thrown back to
    // its start.
    if (autoPlay && !IsPlaying()) PlayForward();
}

void TweenAnimation::OnDestroy() {
    // The tween's callbacks capture `this`, so it must not go on running after the component is
    // gone.
    if (tween_) tween_->Kill();
}

void TweenAnimation::Rewind() {
    // A call may come before the component has awoken, when start_ and end_ are not worked out
    // yet.
    if (!ready_) Awake();
    // Killed before the write below, so the old run cannot replace the start value.
    if (tween_) tween_->Kill();
    tween_ = nullptr;
    Write(start_);
}

void TweenAnimation::PlayForward() {
    // Besides ending the previous run, this puts the start value on the element at once, so it is
    // what shows while `delay` runs.
    Rewind();
    auto tween = std::make_shared<platform::Tweener<Vec2>>(
        [this] { return Read(); }, [this](Vec2 value) { Write(value); }, end_, duration);
    tween->From(start_);
    tween->SetTarget(this);
    tween->SetEase(ease)->SetDelay(delay)->SetLoops(loops, loopType)->SetRealTime(realTime);
    tween_ = GetEngine().Tweens().Add(tween);
}

// The quoted names are the keys and values templates write, so renaming one breaks the templates
// that use it.
void TweenAnimation::DeclareFields(platform::FieldVisitor& f) {
    f.EnumField("kind", kind,
                {{"AnchorPos", Kind::AnchorPos},
                 {"Scale", Kind::Scale},
                 {"Rotate", Kind::Rotate},
                 {"Fade", Kind::Fade},
                 {"Size", Kind::Size}});
    f.Field("from", from);
    f.Field("to", to);
    f.Field("relative", relative);
    f.Field("duration", duration);
    f.Field("delay", delay);
    using platform::Ease;
    f.EnumField("ease", ease,
                {{"Linear", Ease::Linear},
                 {"InQuad", Ease::InQuad},
                 {"OutQuad", Ease::OutQuad},
                 {"InOutQuad", Ease::InOutQuad},
                 {"InCubic", Ease::InCubic},
                 {"OutCubic", Ease::OutCubic},
                 {"InOutCubic", Ease::InOutCubic},
                 {"InSine", Ease::InSine},
                 {"OutSine", Ease::OutSine},
                 {"InOutSine", Ease::InOutSine},
                 {"InBack", Ease::InBack},
                 {"OutBack", Ease::OutBack},
                 {"InOutBack", Ease::InOutBack},
                 {"OutElastic", Ease::OutElastic},
                 {"OutBounce", Ease::OutBounce}});
    f.Field("loops", loops);
    f.EnumField("loopType", loopType,
                {{"Restart", platform::LoopType::Restart}, {"Yoyo", platform::LoopType::Yoyo}});
    f.Field("autoPlay", autoPlay);
    f.Field("realTime", realTime);
}

}  // namespace widgets
