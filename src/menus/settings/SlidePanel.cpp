/*
 * Moves a panel between its shown place and a spot one panel width to the right, and switches its
 * node off once it is away. Each move first kills the panel's running tween, so two slides never
 * compete for one node.
 */
#include "menus/settings/SlidePanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"

namespace menus {

namespace {

// A panel 1080 wide rests at (1080, 72); y is the same in both places, so slides are purely
// horizontal.
platform::Vec2 OffPosition(const platform::Node& panel) {
    return {panel.Size().x, SlidePanel::kShownY};
}

}  // namespace

void SlidePanel::SlideIn(platform::Node& panel) {
    // A slide still under way (a quick close and open) must not deactivate the panel later.
    panel.GetEngine().Tweens().Kill(&panel);
    platform::DOLocalMove(&panel, {0, kShownY}, kSlideSeconds);
}

void SlidePanel::SlideOut(platform::Node& panel) {
    panel.GetEngine().Tweens().Kill(&panel);
    // Held as a Ref because the node may be destroyed before the slide ends.
    platform::Ref<platform::Node> held(&panel);
    platform::DOLocalMove(&panel, OffPosition(panel), kSlideSeconds)->OnComplete([held] {
        if (platform::Node* node = held.Get()) node->SetActive(false);
    });
}

void SlidePanel::Hide(platform::Node& panel) {
    panel.GetEngine().Tweens().Kill(&panel);
    panel.SetLocalPosition(OffPosition(panel));
    panel.SetActive(false);
}

void SlidePanel::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("CloseBtn", closeBtn_);
}

void SlidePanel::Awake() {
    if (closeBtn_) closeBtn_->onClick.AddListener(this, &SlidePanel::OnCloseClick);
}

void SlidePanel::OnDestroy() {
    if (closeBtn_) closeBtn_->onClick.RemoveListener(this, &SlidePanel::OnCloseClick);
}

void SlidePanel::OnEnable() {
    // Starts from wherever the panel lies, which is why SlideOut and Hide leave it at the off
    // position.
    SlideIn(*GetNode());
}

void SlidePanel::OnCloseClick() {
    SlideOut(*GetNode());
}

}  // namespace menus
