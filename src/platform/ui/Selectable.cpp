/*
 * Combines the control's own flag, the components above it and the pointer flags into one state,
 * and tints the target graphic to match. Event handlers change the flags and then call ApplyState,
 * which recomputes the state instead of being told it. Update catches changes that reach the
 * control without an event.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Node.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // Dropping the press means that enabling the control again does not bring back a pressed look.
    if (!interactable) pressed_ = false;
    ApplyState();
}

// Walks from the control's own node to the root, and a single enabled component that refuses is
// enough to block it. The answer is not cached, so each call pays for the whole walk.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Node* node = GetNode(); node != nullptr; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            if (component->Enabled() && !component->GroupInteractable()) return false;
        }
    }
    return true;
}

// The order of the tests sets the priority: disabled hides any pointer state, and pressed wins
// over highlighted.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A finger that slid off a pressed control shows it released; back on, pressed again.
    if (pressed_ && hovered_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* target = targetGraphic_.Get()) return target;
    return DefaultTargetGraphic();
}

Graphic* Selectable::DefaultTargetGraphic() const {
    return GetNode() ? GetNode()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    ApplyState();
}

void Selectable::ApplyState() {
    // Recorded even when there is no graphic to tint, so that Update does not call ApplyState
    // again every frame.
    appliedState_ = CurrentState();
    Graphic* target = TargetGraphic();
    if (target == nullptr) return;
    switch (appliedState_) {
        case SelectionState::Normal:
            target->SetStateTint(tints_.normal);
            break;
        case SelectionState::Highlighted:
            target->SetStateTint(tints_.highlighted);
            break;
        case SelectionState::Pressed:
            target->SetStateTint(tints_.pressed);
            break;
        case SelectionState::Disabled:
            target->SetStateTint(tints_.disabled);
            break;
    }
}

void Selectable::Awake() {
    ApplyState();
}

void Selectable::OnEnable() {
    ApplyState();
}

// Clears the pointer flags so the control does not come back hovered or pressed. The normal tint
// is set directly because ApplyState could choose the disabled one; OnEnable applies the real
// state again.
void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    if (Graphic* target = TargetGraphic()) target->SetStateTint(tints_.normal);
}

void Selectable::Update() {
    // A CanvasGroup above may have changed its interactable flag since the last frame.
    if (CurrentState() != appliedState_) ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.pointerId != 0) return;
    // A press that lands while the control is blocked is not remembered, so it does not show as
    // pressed if the control becomes interactable under the finger.
    pressed_ = IsInteractable();
    hovered_ = true;  // a touch has no hover before it lands
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != 0) return;
    pressed_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}

void Selectable::DeclareFields(FieldVisitor& f) {
    f.Field("interactable", interactable_);
    f.ComponentField("targetGraphic", targetGraphic_);
    f.Field("normalColor", tints_.normal);
    f.Field("highlightedColor", tints_.highlighted);
    f.Field("pressedColor", tints_.pressed);
    f.Field("disabledColor", tints_.disabled);
}

}  // namespace platform
