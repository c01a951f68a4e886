// Button feedback: while the pointer is over a control its target eases to the hover look, while
// it is held to the pressed look, and back to how it started when the pointer leaves or lets go
// (linear, over `duration`, on the game's scaled clock). The target is the element itself unless
// `tweenTarget` names another node. A control that cannot be used does not answer the finger,
// and disabling the element snaps the target back at once.
//
//   {"type": "UIButtonScale"}                                  // 0.95 while pressed, 0.1 s
//   {"type": "UIButtonOffset", "pressed": [2, 2]}              // added to the start position
//   {"type": "UIButtonRotation", "tweenTarget": "Icon", "pressed": 12}   // degrees added
//
// Scale looks are absolute; offsets are added to the start position (canvas y points down, so
// [2, 2] is "right and down"); rotations are added to the start angle about the view axis, the
// only axis a flat screen turns about.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"

namespace widgets {

class ButtonFeedback : public platform::Component {
  public:
    enum class Look { Initial, Hover, Pressed };

    platform::Ref<platform::Node> tweenTarget;
    float duration;

    // The look being shown or eased to.
    Look CurrentLook() const { return look_; }
    platform::Node* Target() const;

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void DeclareFields(platform::FieldVisitor& f) override;

  protected:
    explicit ButtonFeedback(float defaultDuration) : duration(defaultDuration) {}

    // The design's order of settings is target, hover, pressed, duration.
    virtual void DeclareLooks(platform::FieldVisitor& f) = 0;
    virtual void Remember(platform::Node& target) = 0;
    virtual void Restore(platform::Node& target) = 0;
    virtual platform::TweenPtr TweenTo(platform::Node& target, Look look) = 0;

  private:
    void Show(Look look);
    bool Usable() const;

    Look look_ = Look::Initial;
    bool remembered_ = false;
    platform::TweenPtr tween_;
};

class UIButtonScale : public ButtonFeedback {
  public:
    UIButtonScale() : ButtonFeedback(0.1f) {}
    platform::Vec2 hover{1, 1};
    platform::Vec2 pressed{0.95f, 0.95f};

  protected:
    void DeclareLooks(platform::FieldVisitor& f) override;
    void Remember(platform::Node& target) override;
    void Restore(platform::Node& target) override;
    platform::TweenPtr TweenTo(platform::Node& target, Look look) override;

  private:
    platform::Vec2 initial_{1, 1};
};

class UIButtonOffset : public ButtonFeedback {
  public:
    UIButtonOffset() : ButtonFeedback(0.2f) {}
    platform::Vec2 hover{0, 0};
    // The design's (2, -2) in axes whose y points up.
    platform::Vec2 pressed{2, 2};

  protected:
    void DeclareLooks(platform::FieldVisitor& f) override;
    void Remember(platform::Node& target) override;
    void Restore(platform::Node& target) override;
    platform::TweenPtr TweenTo(platform::Node& target, Look look) override;

  private:
    platform::Vec2 initial_;
};

class UIButtonRotation : public ButtonFeedback {
  public:
    UIButtonRotation() : ButtonFeedback(0.2f) {}
    float hover = 0;  // degrees, clockwise on screen
    float pressed = 0;

  protected:
    void DeclareLooks(platform::FieldVisitor& f) override;
    void Remember(platform::Node& target) override;
    void Restore(platform::Node& target) override;
    platform::TweenPtr TweenTo(platform::Node& target, Look look) override;

  private:
    float initial_ = 0;
};

}  // namespace widgets
