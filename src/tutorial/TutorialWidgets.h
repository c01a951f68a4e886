// The small widgets of the tutorial's layout: the growing arrow of a step picture, the tap ring
// the hand carries, and the press detector of the area a step highlights.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

namespace tutorial {

// Each time it is shown the arrow grows from nothing along its fill direction.
class ShowArrow : public platform::Component {
  public:
    static constexpr float kGrowth = 0.1f;
    static constexpr float kSnap = 0.05f;

    void OnEnable() override;
    void Update() override;
    float Fill() const { return fill_; }

  private:
    float fill_ = 0;
    bool growing_ = false;
};

// The ring under the hand's fingertip; hidden whenever the widget is.
class ShowTap : public platform::Component {
  public:
    void ShowRing();
    void HideRing();
    bool RingShown() const;

    void DeclareFields(platform::FieldVisitor& f) override;
    void OnDisable() override { HideRing(); }

  private:
    platform::Ref<platform::Node> ring_;
};

// Raises `Tutorial_2` for each press that lands on its rectangle. It watches the pointer rather
// than catching the press, so the board beneath still takes it.
class RayCastFilter : public platform::Component {
  public:
    void Update() override;
};

}  // namespace tutorial
