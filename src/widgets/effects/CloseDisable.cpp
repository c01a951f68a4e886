/*
 * Moves a panel to the right and hides it on arrival. Awake ties Close to the button's click,
 * Close asks Panel which node to move, and slide_ keeps the tween so that a slide in progress can
 * be recognised.
 */
#include "widgets/effects/CloseDisable.h"

#include "foundation/core/Log.h"
#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"

namespace widgets {

platform::Node* CloseDisable::Panel() const {
    if (platform::Node* chosen = panel.Get()) return chosen;
    if (auto* screen = GetNode()->GetComponentInParent<foundation::UIBehaviour>()) {
        return screen->GetNode();
    }
    // The node just below the scene root: this button's whole tree.
    platform::Node* top = GetNode();
    while (top->Parent() != nullptr && top->Parent() != GetEngine().Root()) top = top->Parent();
    return top;
}

void CloseDisable::Awake() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.AddListener([this] { Close(); });
    } else {
        foundation::Log("CloseDisable on " + GetNode()->Path() + ": no Button to close with");
    }
}

void CloseDisable::Close() {
    platform::Node* target = Panel();
    // A second click during the slide is ignored, as it would start another full-length tween from
    // wherever the panel is.
    if (target == nullptr || (slide_ && slide_->IsActive())) return;
    // The end point lies half the panel's width to the right of the canvas middle: a panel 600
    // wide goes to the middle plus 300.
    const platform::Vec2 end{target->Size().x * 0.5f + platform::kCanvasWidth / 2,
                             platform::kCanvasHeight / 2};
    platform::Ref<platform::Node> leaving(target);
    slide_ = platform::DOMove(target, end, kSlideSeconds)->OnComplete([leaving] {
        if (platform::Node* node = leaving.Get()) node->SetActive(false);
    });
}

void CloseDisable::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("panel", panel);
}

}  // namespace widgets
