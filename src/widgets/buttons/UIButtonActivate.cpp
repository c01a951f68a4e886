/*
 * Sets a fixed active state on another node when pointer 0 clicks the element, unless a Selectable
 * there is not interactable. The state is assigned, not flipped, so repeated clicks change nothing
 * further.
 */
#include "widgets/buttons/UIButtonActivate.h"

#include "platform/engine/Node.h"
#include "platform/ui/Selectable.h"

namespace widgets {

void UIButtonActivate::OnPointerClick(platform::PointerEventData& e) {
    if (e.pointerId != 0) return;
    const auto* control = GetNode()->GetComponent<platform::Selectable>();
    if (control != nullptr && !control->IsInteractable()) return;
    if (platform::Node* node = target.Get()) node->SetActive(state);
}

void UIButtonActivate::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("target", target);
    f.Field("state", state);
}

}  // namespace widgets
