/*
 * Mirrors a toggle's value onto the active state of two nodes. Awake finds the toggle and
 * subscribes to its changes, OnEnable reads the value afresh, and OnDestroy unsubscribes.
 */
#include "widgets/buttons/PimToggleSet.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Toggle.h"

namespace widgets {

void PimToggleSet::Show(bool on) {
    if (platform::Node* node = onNode.Get()) node->SetActive(on);
    if (platform::Node* node = offNode.Get()) node->SetActive(!on);
}

void PimToggleSet::Awake() {
    toggle_ = GetNode()->GetComponent<platform::Toggle>();
    if (!toggle_) {
        platform::Log("PimToggleSet on " + GetNode()->Path() + ": no Toggle on the element");
        return;
    }
    listener_ = toggle_->onValueChanged.AddListener([this](bool on) { Show(on); });
}

void PimToggleSet::OnEnable() {
    // A value restored quietly while the element was hidden shows as soon as it appears.
    if (platform::Toggle* toggle = toggle_.Get()) Show(toggle->IsOn());
}

void PimToggleSet::OnDestroy() {
    // The listener captures this, so it must not outlive the component while the toggle lives on.
    // A listener_ of 0 means that Awake never subscribed.
    if (platform::Toggle* toggle = toggle_.Get(); toggle != nullptr && listener_ != 0) {
        toggle->onValueChanged.RemoveListener(listener_);
    }
}

void PimToggleSet::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("onNode", onNode);
    f.NodeField("offNode", offNode);
}

}  // namespace widgets
