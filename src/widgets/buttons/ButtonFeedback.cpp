/*
 * Turns pointer events into one of three looks and eases the target between them. The pointer
 * handlers go through Show, which settles the look and replaces the running tween, while the
 * subclass hooks Remember, Restore and TweenTo deal with the actual property. The start value has
 * to be remembered before the first tween, since the way back and the added looks are computed
 * from it.
 */
#include "widgets/buttons/ButtonFeedback.h"

#include "platform/engine/Node.h"
#include "platform/ui/Selectable.h"

namespace widgets {

using platform::Ease;
using platform::Node;

Node* ButtonFeedback::Target() const {
    if (Node* target = tweenTarget.Get()) return target;
    return GetNode();
}

bool ButtonFeedback::Usable() const {
    const auto* control = GetNode()->GetComponent<platform::Selectable>();
    return control == nullptr || control->IsInteractable();
}

void ButtonFeedback::Start() {
    if (Node* target = Target(); target != nullptr && !remembered_) {
        Remember(*target);
        remembered_ = true;
    }
}

void ButtonFeedback::Show(Look look) {
    Node* target = Target();
    if (target == nullptr) return;
    // A press in the very frame the element appeared comes before its Start.
    if (!remembered_) Start();
    // An unusable control is sent to Initial rather than ignored, so one that was disabled while
    // pressed still eases back on its next pointer event.
    if (look != Look::Initial && !Usable()) look = Look::Initial;
    if (look == look_) return;
    look_ = look;
    if (tween_) tween_->Kill();
    tween_ = TweenTo(*target, look)->SetEase(Ease::Linear);
}

void ButtonFeedback::OnDisable() {
    if (tween_) tween_->Kill();
    tween_ = nullptr;
    look_ = Look::Initial;
    // Before anything was remembered, Restore would write a default value that never came from the
    // target.
    if (Node* target = Target(); target != nullptr && remembered_) Restore(*target);
}

void ButtonFeedback::OnPointerEnter(platform::PointerEventData&) {
    Show(Look::Hover);
}

void ButtonFeedback::OnPointerExit(platform::PointerEventData&) {
    Show(Look::Initial);
}

void ButtonFeedback::OnPointerDown(platform::PointerEventData& e) {
    if (e.pointerId == 0) Show(Look::Pressed);
}

void ButtonFeedback::OnPointerUp(platform::PointerEventData& e) {
    if (e.pointerId == 0) Show(Look::Initial);
}

void ButtonFeedback::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("tweenTarget", tweenTarget);
    DeclareLooks(f);
    f.Field("duration", duration);
}

}  // namespace widgets
