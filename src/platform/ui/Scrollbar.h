// A scroll bar: a handle sliding in its parent (the sliding area) with a value 0..1 and a size
// 0..1 (the handle's share of the area). Dragging the handle, or pressing the track to bring
// the handle there, changes the value and calls onValueChanged.
//
//   bar->SetSize(0.25f);                      // the view shows a quarter of the content
//   bar->onValueChanged.AddListener([](float v) { ... });
#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

enum class ScrollbarDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

class Scrollbar : public Selectable {
  public:
    UiEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    void SetSize(float size);
    ScrollbarDirection Direction() const { return direction_; }
    void SetDirection(ScrollbarDirection direction);
    Node* Handle() const { return handle_.Get(); }
    void SetHandle(Node* handle);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnRectTransformChanged() override { UpdateHandle(); }
    void DeclareFields(FieldVisitor& f) override;

  protected:
    // The handle shows the press, not the track.
    Graphic* DefaultTargetGraphic() const override;

  private:
    bool Vertical() const;
    bool Reversed() const;
    // Where along the sliding area a canvas point lies, 0..1 from the value-0 end.
    float AlongArea(Vec2 canvasPoint) const;
    void DragTo(Vec2 canvasPoint);
    void Set(float value, bool notify);
    void UpdateHandle();

    float value_ = 0;
    float size_ = 0.2f;
    ScrollbarDirection direction_ = ScrollbarDirection::TopToBottom;
    Ref<Node> handle_;
    float grabOffset_ = 0;  // where on the handle it was taken, as a share of the area
    bool dragging_ = false;
};

}  // namespace platform
