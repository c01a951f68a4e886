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
#include "platform/engine/Node.h"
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

// The looks of one property of the target: read and written through the node's getter and
// setter, the looks either absolute or added to the start value.
template <class Value>
class ButtonLooks : public ButtonFeedback {
  public:
    Value hover;
    Value pressed;

  protected:
    using Getter = Value (platform::Node::*)() const;
    using Setter = void (platform::Node::*)(Value);
    enum class Kind { Absolute, Added };

    ButtonLooks(float defaultDuration, Value hoverLook, Value pressedLook, Getter get, Setter set,
                Kind kind)
        : ButtonFeedback(defaultDuration),
          hover(hoverLook),
          pressed(pressedLook),
          get_(get),
          set_(set),
          kind_(kind) {}

    void DeclareLooks(platform::FieldVisitor& f) override {
        f.Field("hover", hover);
        f.Field("pressed", pressed);
    }
    void Remember(platform::Node& target) override { initial_ = (target.*get_)(); }
    void Restore(platform::Node& target) override { (target.*set_)(initial_); }
    platform::TweenPtr TweenTo(platform::Node& target, Look look) override {
        Value end = initial_;
        if (look != Look::Initial) {
            const Value& setting = look == Look::Hover ? hover : pressed;
            end = kind_ == Kind::Absolute ? setting : Sum(initial_, setting);
        }
        platform::Node* node = &target;
        const Getter get = get_;
        const Setter set = set_;
        return platform::TweenTo<Value>(
            node, [node, get] { return (node->*get)(); },
            [node, set](Value value) { (node->*set)(value); }, end, duration);
    }

  private:
    static float Sum(float a, float b) { return a + b; }
    static platform::Vec2 Sum(platform::Vec2 a, platform::Vec2 b) { return {a.x + b.x, a.y + b.y}; }

    Getter get_;
    Setter set_;
    Kind kind_;
    Value initial_{};
};

class UIButtonScale : public ButtonLooks<platform::Vec2> {
  public:
    UIButtonScale()
        : ButtonLooks(0.1f, {1, 1}, {0.95f, 0.95f}, &platform::Node::LocalScale,
                      &platform::Node::SetLocalScale, Kind::Absolute) {}
};

// The design's pressed offset (2, -2) is in axes whose y points up.
class UIButtonOffset : public ButtonLooks<platform::Vec2> {
  public:
    UIButtonOffset()
        : ButtonLooks(0.2f, {0, 0}, {2, 2}, &platform::Node::AnchoredPosition,
                      &platform::Node::SetAnchoredPosition, Kind::Added) {}
};

// Degrees, clockwise on screen.
class UIButtonRotation : public ButtonLooks<float> {
  public:
    UIButtonRotation()
        : ButtonLooks(0.2f, 0, 0, &platform::Node::Rotation, &platform::Node::SetRotation,
                      Kind::Added) {}
};

}  // namespace widgets
