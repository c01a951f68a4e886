/*
 * Drives three small tutorial widgets that share no state. The arrow eases its image's fill upward
 * frame by frame, and the tap ring is switched through its node. The press detector turns a
 * pointer press inside its rectangle into a broadcast event.
 */
#include "tutorial/TutorialWidgets.h"

#include <cmath>

#include "foundation/events/EventCenter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"

namespace tutorial {

void ShowArrow::OnEnable() {
    fill_ = 0;
    growing_ = true;
    if (auto* image = GetNode()->GetComponent<platform::Image>()) image->SetFillAmount(fill_);
}

void ShowArrow::Update() {
    if (!growing_) return;
    // Each update closes a tenth of the remaining gap: 0.1, 0.19, 0.271 and so on. That alone
    // would creep towards 1, so the 29th update, with less than 0.05 left, snaps to full and ends
    // the growth.
    fill_ += (1 - fill_) * kGrowth;
    if (std::fabs(1 - fill_) < kSnap) {
        fill_ = 1;
        growing_ = false;
    }
    if (auto* image = GetNode()->GetComponent<platform::Image>()) image->SetFillAmount(fill_);
    MarkDirty();
}

void ShowTap::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("ring", ring_);
}

void ShowTap::ShowRing() {
    if (ring_) ring_->SetActive(true);
}

void ShowTap::HideRing() {
    if (ring_) ring_->SetActive(false);
}

bool ShowTap::RingShown() const {
    return ring_ && ring_->ActiveInHierarchy();
}

void RayCastFilter::Update() {
    const platform::Input& input = GetEngine().GetInput();
    if (!input.PointerPressedThisFrame()) return;
    const platform::Rect area = GetNode()->CanvasBounds();
    const platform::Vec2 at = input.PointerCanvasPosition();
    // The edges count as inside: with x 10 and width 50, presses at 10 and at 60 both pass.
    if (at.x < area.x || at.y < area.y || at.x > area.x + area.w || at.y > area.y + area.h) return;
    foundation::EventCenter::Broadcast(foundation::EventDefine::Tutorial_2);
}

}  // namespace tutorial
