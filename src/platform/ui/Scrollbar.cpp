/*
 * Turns a value and a size, both held within 0..1, into anchors for a handle node, and turns
 * pointer positions back into a value. Setters and pointer events that change something end in
 * UpdateHandle, the one place that moves the handle. A press records where the handle was taken,
 * and later drag events subtract that offset, so OnPointerDown has to run before OnDrag.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace platform {

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

// The value is stored and the handle moved before listeners run, so a listener reading Value()
// sees the new one. An unchanged value returns early, so a listener that sets the same value again
// does not start a loop.
void Scrollbar::Set(float value, bool notify) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    UpdateHandle();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
    size = std::clamp(size, 0.0f, 1.0f);
    if (size == size_) return;
    size_ = size;
    UpdateHandle();
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
    direction_ = direction;
    UpdateHandle();
}

void Scrollbar::SetHandle(Node* handle) {
    handle_ = handle;
    UpdateHandle();
}

// Falls back to the bar's own graphic when there is no handle or the handle has no Graphic.
Graphic* Scrollbar::DefaultTargetGraphic() const {
    Node* handle = handle_.Get();
    Graphic* graphic = handle ? handle->GetComponent<Graphic>() : nullptr;
    return graphic ? graphic : Selectable::DefaultTargetGraphic();
}

bool Scrollbar::Vertical() const {
    return direction_ == ScrollbarDirection::TopToBottom ||
           direction_ == ScrollbarDirection::BottomToTop;
}

bool Scrollbar::Reversed() const {
    return direction_ == ScrollbarDirection::RightToLeft ||
           direction_ == ScrollbarDirection::BottomToTop;
}

void Scrollbar::UpdateHandle() {
    Node* handle = handle_.Get();
    if (handle == nullptr) return;
    // Anchors run from the area's top-left (0, 0) to its bottom-right (1, 1).
    float start = value_ * (1 - size_);
    // The value moves the handle only over the free part of the area, 1 - size. With value 0.25
    // and size 0.2 the start is 0.2; reversed it becomes 1 - 0.2 - 0.2 = 0.6, so the handle spans
    // 0.6 to 0.8.
    if (Reversed()) start = 1 - size_ - start;
    if (Vertical()) {
        handle->SetAnchors({0, start}, {1, start + size_});
    } else {
        handle->SetAnchors({start, 0}, {start + size_, 1});
    }
    MarkDirty();
}

float Scrollbar::AlongArea(Vec2 canvasPoint) const {
    Node* handle = handle_.Get();
    // Without a handle, or with one that has no parent, the bar's own rectangle serves as the
    // area.
    const Node* area =
        handle != nullptr && handle->Parent() != nullptr ? handle->Parent() : GetNode();
    Vec2 local = area->CanvasToLocal(canvasPoint);
    Rect r = area->LocalRect();
    // An area of no length gives 0 here instead of dividing by zero.
    float t =
        Vertical() ? (r.h > 0 ? (local.y - r.y) / r.h : 0) : (r.w > 0 ? (local.x - r.x) / r.w : 0);
    return Reversed() ? 1 - t : t;
}

void Scrollbar::DragTo(Vec2 canvasPoint) {
    // A handle that fills the area has nowhere to go, and the division below needs a positive
    // travel. With size 0.2, a point at 0.5 and a grab offset of 0.1, the value becomes 0.4 / 0.8
    // = 0.5.
    float travel = 1 - size_;
    if (travel <= 0) return;
    Set((AlongArea(canvasPoint) - grabOffset_) / travel, true);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.pointerId != 0 || !IsInteractable()) return;
    float along = AlongArea(e.position);
    // Measured from the value-0 end, as AlongArea does, so the comparison holds for reversed
    // directions too.
    float handleStart = value_ * (1 - size_);
    if (along >= handleStart && along <= handleStart + size_) {
        grabOffset_ = along - handleStart;  // keep the handle where the finger took it
    } else {
        grabOffset_ = size_ / 2;  // the track: bring the handle's middle under the finger
        DragTo(e.position);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    dragging_ = e.pointerId == 0 && IsInteractable();
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (dragging_) DragTo(e.position);
}

void Scrollbar::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateHandle();
}

void Scrollbar::DeclareFields(FieldVisitor& f) {
    Selectable::DeclareFields(f);
    f.NodeField("handleRect", handle_);
    f.EnumField("direction", direction_,
                {{"LeftToRight", ScrollbarDirection::LeftToRight},
                 {"RightToLeft", ScrollbarDirection::RightToLeft},
                 {"TopToBottom", ScrollbarDirection::TopToBottom},
                 {"BottomToTop", ScrollbarDirection::BottomToTop}});
    f.Field("value", value_);
    f.Field("size", size_);
    // The visitor works on the fields directly, bypassing the setters, so the 0..1 range is
    // enforced again here. The handle is not moved until UpdateHandle next runs, for example from
    // Awake.
    value_ = std::clamp(value_, 0.0f, 1.0f);
    size_ = std::clamp(size_, 0.0f, 1.0f);
}

}  // namespace platform
