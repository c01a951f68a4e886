/*
 * Keeps an on/off flag, shows one of two nodes for it and reports changes to the group and the
 * listeners. Clicks and both setters go through Set, while joining and leaving the group follows
 * enabling and disabling.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/Node.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        // Setting the same value still refreshes the two nodes, but neither the group nor the
        // listeners hear of it.
        UpdateGraphics();
        return;
    }
    isOn_ = on;
    UpdateGraphics();
    if (!notify) return;
    // The group hears only of a toggle turning on, and before this toggle's own listeners run.
    if (on) {
        if (ToggleGroup* group = group_.Get()) group->NotifyToggleOn(this);
    }
    onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group != nullptr && IsActiveAndEnabled()) group->RegisterToggle(this);
}

void Toggle::SetGraphics(Node* onGraphic, Node* offGraphic) {
    graphic_ = onGraphic;
    offGraphic_ = offGraphic;
    UpdateGraphics();
}

void Toggle::UpdateGraphics() {
    if (Node* on = graphic_.Get()) on->SetActive(isOn_);
    if (Node* off = offGraphic_.Get()) off->SetActive(!isOn_);
    MarkDirty();
}

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphics();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) group->RegisterToggle(this);
    UpdateGraphics();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.pointerId != 0 || !IsInteractable()) return;
    ToggleGroup* group = group_.Get();
    // In a group that must keep a choice, clicking the toggle that is already on does nothing.
    if (isOn_ && group != nullptr && !group->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::DeclareFields(FieldVisitor& f) {
    Selectable::DeclareFields(f);
    // Written without going through Set, so loading calls no listener; Awake then brings the
    // graphics in line.
    f.Field("isOn", isOn_);
    f.NodeField("graphic", graphic_);
    f.NodeField("offGraphic", offGraphic_);
    f.ComponentField("group", group_);
}

}  // namespace platform
