// Drags a content node inside a viewport (the node itself unless set): the finger moves the
// content, a fling carries on and slows down, and the content stays inside the viewport
// (Clamped) or stretches past the edge and springs back (Elastic). The mouse wheel scrolls it
// by `scrollSensitivity` units a notch, never past the ends. Scroll positions are
// normalised 0..1 with (0, 0) at the content's top-left, matching a TopToBottom scrollbar.
// Runs on real time, so lists scroll while the game's time is paused.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component {
  public:
    UiEvent<Vec2> onValueChanged;  // the normalised position after it changed

    Node* Content() const { return content_.Get(); }
    void SetContent(Node* content);
    Node* Viewport() const;
    void SetViewport(Node* viewport) { viewport_ = viewport; }
    void SetAxes(bool horizontal, bool vertical);
    void SetMovementType(MovementType type) { movementType_ = type; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    void SetScrollbars(Scrollbar* horizontal, Scrollbar* vertical);

    // Distance the content is scrolled from its top-left resting place, canvas units (>= 0
    // inside the range), and the largest in-range value per axis.
    Vec2 ScrollOffset() const;
    Vec2 MaxScrollOffset() const;
    void SetScrollOffset(Vec2 offset);  // clamped to the range
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnRectTransformChanged() override { UpdateScrollbars(); }
    void DeclareFields(FieldVisitor& f) override;

  private:
    struct Bounds {
        Rect view;     // viewport rectangle, in viewport space
        Rect content;  // content rectangle, in viewport space
    };
    Bounds ComputeBounds() const;
    // How far the content lies outside where it may rest (zero when inside).
    Vec2 Overshoot(const Bounds& b) const;
    Vec2 ToContentParent(Vec2 viewportDelta) const;
    void MoveContent(Vec2 delta);  // viewport space
    void AfterMove();
    void UpdateScrollbars();
    void ListenToScrollbars();

    Ref<Node> content_;
    Ref<Node> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;  // seconds to spring back
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;  // velocity kept after one second
    float scrollSensitivity_ = 120;    // canvas units a wheel notch scrolls
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    int horizontalListener_ = 0, verticalListener_ = 0;

    bool dragging_ = false;
    Vec2 pointerStart_;      // viewport space
    Vec2 contentStart_;      // content's anchored position when the drag began
    Vec2 previousPosition_;  // content's anchored position last frame
    Vec2 velocity_;
    Vec2 lastNormalized_{-1, -1};
    bool updatingScrollbars_ = false;
};

}  // namespace platform
