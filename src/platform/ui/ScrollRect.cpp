/*
 * Scrolls by changing the content's anchored position; offsets and normalised positions are
 * derived from the node rectangles on demand, so layout changes need no bookkeeping. Drag events
 * place the content directly while LateUpdate measures its speed; after release LateUpdate applies
 * the spring and the fling. Wheel, scrollbars and setters all go through SetScrollOffset, which
 * clamps and stops a fling. Each path ends in AfterMove, which updates the scrollbars, marks the
 * node dirty and notifies listeners.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace platform {

namespace {

// How far past the edge content follows a finger that pulled it `overshoot` beyond: less and
// less the further it goes, never more than the view's size.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 200, a pull of 100 past the edge shows as about 43.
    float magnitude = (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize;
    return overshoot < 0 ? -magnitude : magnitude;
}

// Leaves out the translation, because v is a displacement and not a point.
Vec2 LinearApply(const Transform2D& t, Vec2 v) {
    return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y};
}

}  // namespace

void ScrollRect::SetContent(Node* content) {
    content_ = content;
    velocity_ = {};
    AfterMove();
}

Node* ScrollRect::Viewport() const {
    if (Node* viewport = viewport_.Get()) return viewport;
    return GetNode();
}

void ScrollRect::SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void ScrollRect::SetScrollbars(Scrollbar* horizontal, Scrollbar* vertical) {
    // Detach from the old bars while they are still referenced; otherwise they would go on
    // scrolling this content.
    if (Scrollbar* old = horizontalScrollbar_.Get())
        old->onValueChanged.RemoveListener(horizontalListener_);
    if (Scrollbar* old = verticalScrollbar_.Get())
        old->onValueChanged.RemoveListener(verticalListener_);
    horizontalScrollbar_ = horizontal;
    verticalScrollbar_ = vertical;
    ListenToScrollbars();
    UpdateScrollbars();
}

void ScrollRect::ListenToScrollbars() {
    if (Scrollbar* bar = horizontalScrollbar_.Get()) {
        horizontalListener_ = bar->onValueChanged.AddListener([this](float value) {
            // UpdateScrollbars sets this flag while it writes to the bars, so its own writes do
            // not come back as scroll requests.
            if (updatingScrollbars_) return;
            SetNormalizedPosition({value, NormalizedPosition().y});
        });
    }
    if (Scrollbar* bar = verticalScrollbar_.Get()) {
        verticalListener_ = bar->onValueChanged.AddListener([this](float value) {
            if (updatingScrollbars_) return;
            SetVerticalNormalizedPosition(value);
        });
    }
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    Node* viewport = Viewport();
    if (viewport == nullptr) return b;
    b.view = viewport->LocalRect();
    Node* content = content_.Get();
    if (content == nullptr) {
        // Without content both rectangles are equal, so offset, range and overshoot all come out
        // as zero.
        b.content = b.view;
        return b;
    }
    // Goes from content space through the canvas into viewport space, so the two rectangles can be
    // compared directly even when the nodes are scaled differently.
    Transform2D contentToView =
        Multiply(Inverse(viewport->LocalToCanvasTransform()), content->LocalToCanvasTransform());
    b.content = TransformBounds(contentToView, content->LocalRect());
    return b;
}

Vec2 ScrollRect::ScrollOffset() const {
    Bounds b = ComputeBounds();
    return {b.view.x - b.content.x, b.view.y - b.content.y};
}

Vec2 ScrollRect::MaxScrollOffset() const {
    Bounds b = ComputeBounds();
    return {std::max(0.0f, b.content.w - b.view.w), std::max(0.0f, b.content.h - b.view.h)};
}

Vec2 ScrollRect::Overshoot(const Bounds& b) const {
    // The sign is such that moving the content by the overshoot cancels it: with content 500 and
    // view 200 the range is 300, so an offset of 320 gives 20, and moving the content by +20
    // brings the offset back to 300. A disabled axis reports zero and is never pulled back.
    Vec2 offset{b.view.x - b.content.x, b.view.y - b.content.y};
    Vec2 max{std::max(0.0f, b.content.w - b.view.w), std::max(0.0f, b.content.h - b.view.h)};
    Vec2 o;
    if (horizontal_) o.x = offset.x - std::clamp(offset.x, 0.0f, max.x);
    if (vertical_) o.y = offset.y - std::clamp(offset.y, 0.0f, max.y);
    return o;
}

// For example, with the viewport scaled by 2 and the content's parent by 4, a delta of 10 is 20 on
// the canvas and 5 for the parent.
Vec2 ScrollRect::ToContentParent(Vec2 viewportDelta) const {
    // anchoredPosition lives in the content's parent space, which need not be the viewport's.
    Vec2 canvasDelta = LinearApply(Viewport()->LocalToCanvasTransform(), viewportDelta);
    Node* parent = content_ ? content_->Parent() : nullptr;
    return parent ? LinearApply(Inverse(parent->LocalToCanvasTransform()), canvasDelta)
                  : canvasDelta;
}

// Changes the position without notifying anyone; callers run AfterMove once their moves are
// complete.
void ScrollRect::MoveContent(Vec2 delta) {
    Node* content = content_.Get();
    if (content == nullptr || (delta.x == 0 && delta.y == 0)) return;
    Vec2 parentDelta = ToContentParent(delta);
    Vec2 p = content->AnchoredPosition();
    content->SetAnchoredPosition({p.x + parentDelta.x, p.y + parentDelta.y});
}

void ScrollRect::SetScrollOffset(Vec2 offset) {
    Vec2 max = MaxScrollOffset();
    Vec2 current = ScrollOffset();
    // A disabled axis targets its current offset, so its delta is zero.
    Vec2 target{horizontal_ ? std::clamp(offset.x, 0.0f, max.x) : current.x,
                vertical_ ? std::clamp(offset.y, 0.0f, max.y) : current.y};
    // Offset grows as the content moves up/left.
    MoveContent({current.x - target.x, current.y - target.y});
    velocity_ = {};
    AfterMove();
}

Vec2 ScrollRect::NormalizedPosition() const {
    Vec2 offset = ScrollOffset(), max = MaxScrollOffset();
    // An axis with nothing to scroll reports 0 instead of dividing by zero, and a stretch past an
    // edge still reads as 0 or 1.
    return {max.x > 0 ? std::clamp(offset.x / max.x, 0.0f, 1.0f) : 0,
            max.y > 0 ? std::clamp(offset.y / max.y, 0.0f, 1.0f) : 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Vec2 max = MaxScrollOffset();
    SetScrollOffset({position.x * max.x, position.y * max.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::Awake() {
    ListenToScrollbars();
    // Gives the first drag a real starting point, so its speed is not measured from (0, 0).
    if (Node* content = content_.Get()) previousPosition_ = content->AnchoredPosition();
    UpdateScrollbars();
}

void ScrollRect::OnDestroy() {
    // The listeners capture this, so they must be gone before the component is.
    if (Scrollbar* bar = horizontalScrollbar_.Get())
        bar->onValueChanged.RemoveListener(horizontalListener_);
    if (Scrollbar* bar = verticalScrollbar_.Get())
        bar->onValueChanged.RemoveListener(verticalListener_);
}

void ScrollRect::OnPointerDown(PointerEventData& e) {
    // A touch stops a fling, as a finger does on a spinning list.
    if (e.pointerId == 0) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    Node* content = content_.Get();
    // Just pointer 0 may drag; another finger leaves a drag in progress untouched.
    if (e.pointerId != 0 || content == nullptr) {
        e.handled = false;
        return;
    }
    dragging_ = true;
    velocity_ = {};
    // From where the finger went down, so the content does not lag by the drag threshold.
    pointerStart_ = Viewport()->CanvasToLocal(e.pressPosition);
    contentStart_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Node* content = content_.Get();
    if (!dragging_ || content == nullptr || e.pointerId != 0) return;
    // The position is rebuilt from the start of the drag on every event, so the edge corrections
    // below do not add up from one event to the next.
    Vec2 pointer = Viewport()->CanvasToLocal(e.position);
    Vec2 pull = ToContentParent({horizontal_ ? pointer.x - pointerStart_.x : 0,
                                 vertical_ ? pointer.y - pointerStart_.y : 0});
    content->SetAnchoredPosition({contentStart_.x + pull.x, contentStart_.y + pull.y});
    Bounds b = ComputeBounds();
    Vec2 o = Overshoot(b);
    if (movementType_ == MovementType::Clamped) {
        MoveContent(o);
    } else if (movementType_ == MovementType::Elastic) {
        // Replaces the raw overshoot with its damped size: 100 past the edge of a 200 view moves
        // back about 57 and leaves 43.
        MoveContent({o.x - RubberBand(o.x, b.view.w), o.y - RubberBand(o.y, b.view.h)});
    }
    AfterMove();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity measured during the drag is kept; LateUpdate carries it on as the fling.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    // During a drag the next OnDrag would overwrite a wheel movement, since it places the content
    // from contentStart_.
    if (content_.Get() == nullptr || dragging_) {
        e.handled = false;
        return;
    }
    // A wheel turned up (y > 0) brings the content's top into view, so the offset shrinks; a
    // list that scrolls one way only takes either wheel axis as its own.
    Vec2 notches = e.scrollDelta;
    // The sign flips because y is subtracted below: a horizontal notch of 1 becomes y = -1 and
    // raises the offset by scrollSensitivity_.
    if (vertical_ && !horizontal_ && notches.y == 0) notches.y = -notches.x;
    if (horizontal_ && !vertical_ && notches.x == 0) notches.x = -notches.y;
    Vec2 offset = ScrollOffset();
    SetScrollOffset(
        {offset.x + notches.x * scrollSensitivity_, offset.y - notches.y * scrollSensitivity_});
    e.used = true;
}

void ScrollRect::LateUpdate() {
    Node* content = content_.Get();
    if (content == nullptr) return;
    float dt = GetEngine().GetTime().unscaledDeltaTime;
    // The drag branch divides by dt.
    if (dt <= 0) return;
    Vec2 position = content->AnchoredPosition();
    if (dragging_) {
        if (inertia_) {
            Vec2 frameVelocity{(position.x - previousPosition_.x) / dt,
                               (position.y - previousPosition_.y) / dt};
            // Blends in a tenth of the frame speed per 0.01 s, and all of it from 0.1 s up. A
            // finger held still lets the velocity fade, so releasing it after a pause causes
            // little or no fling.
            float k = std::min(1.0f, dt * 10);
            velocity_ = {velocity_.x + (frameVelocity.x - velocity_.x) * k,
                         velocity_.y + (frameVelocity.y - velocity_.y) * k};
        }
        previousPosition_ = position;
        return;
    }
    Bounds b = ComputeBounds();
    Vec2 o = Overshoot(b);
    bool moved = false;
    if (movementType_ == MovementType::Elastic && (o.x != 0 || o.y != 0)) {
        // Spring back: the overshoot decays with the elasticity as its time constant.
        float keep = std::exp(-dt / std::max(elasticity_, 0.01f));
        // With elasticity 0.1 and a frame of 0.1 s about 37% is kept, so an overshoot of 20
        // shrinks to about 7.4.
        Vec2 fix{o.x * (1 - keep), o.y * (1 - keep)};
        // Exponential decay never quite reaches zero, so the last half unit is closed at once;
        // otherwise the node would be marked dirty for many more frames.
        if (std::abs(o.x) < 0.5f) fix.x = o.x;
        if (std::abs(o.y) < 0.5f) fix.y = o.y;
        // The fling ends on an axis that is springing back, so the two do not pull against each
        // other; the other axis may go on.
        if (o.x != 0) velocity_.x = 0;
        if (o.y != 0) velocity_.y = 0;
        MoveContent(fix);
        moved = true;
    }
    if (inertia_ && (velocity_.x != 0 || velocity_.y != 0)) {
        // Raising the per-second rate to dt makes the slowdown independent of frame rate: at
        // 0.135, a speed of 1000 is about 367 after half a second, however many frames that took.
        float keep = std::pow(decelerationRate_, dt);
        velocity_ = {velocity_.x * keep, velocity_.y * keep};
        // Below 1 unit per second the fling counts as finished, which ends the updates.
        if (std::abs(velocity_.x) < 1) velocity_.x = 0;
        if (std::abs(velocity_.y) < 1) velocity_.y = 0;
        MoveContent({velocity_.x * dt, velocity_.y * dt});
        if (movementType_ == MovementType::Clamped) {
            // Bounds are computed again because MoveContent has just shifted the content. Elastic
            // content may cross the edge here and is caught by the spring in the next frame.
            Vec2 over = Overshoot(ComputeBounds());
            if (over.x != 0) velocity_.x = 0;
            if (over.y != 0) velocity_.y = 0;
            MoveContent(over);
        }
        moved = true;
    } else if (!inertia_) {
        velocity_ = {};
    }
    // Read after all moves, so the next drag measures its speed from where the content really is.
    previousPosition_ = content->AnchoredPosition();
    if (moved) AfterMove();
}

void ScrollRect::AfterMove() {
    UpdateScrollbars();
    Vec2 normalized = NormalizedPosition();
    MarkDirty();
    // lastNormalized_ starts at (-1, -1), outside the reported range, so the first call notifies.
    // It is stored before Invoke, so a listener that scrolls again is compared with the current
    // value. MarkDirty stays outside the test because a stretch past the edge moves the picture
    // without changing the normalised position.
    if (!(normalized == lastNormalized_)) {
        lastNormalized_ = normalized;
        onValueChanged.Invoke(normalized);
    }
}

void ScrollRect::UpdateScrollbars() {
    if (GetNode() == nullptr) return;
    Bounds b = ComputeBounds();
    Vec2 normalized = NormalizedPosition();
    updatingScrollbars_ = true;
    if (Scrollbar* bar = horizontalScrollbar_.Get()) {
        // The handle covers the visible share: a view of 200 over content of 500 gives 0.4, and
        // content smaller than the view gives 1.
        bar->SetSize(b.content.w > 0 ? std::min(1.0f, b.view.w / b.content.w) : 1);
        bar->SetValueWithoutNotify(normalized.x);
    }
    if (Scrollbar* bar = verticalScrollbar_.Get()) {
        bar->SetSize(b.content.h > 0 ? std::min(1.0f, b.view.h / b.content.h) : 1);
        bar->SetValueWithoutNotify(normalized.y);
    }
    updatingScrollbars_ = false;
}

void ScrollRect::DeclareFields(FieldVisitor& f) {
    f.NodeField("content", content_);
    f.NodeField("viewport", viewport_);
    f.Field("horizontal", horizontal_);
    f.Field("vertical", vertical_);
    f.EnumField("movementType", movementType_,
                {{"Unrestricted", MovementType::Unrestricted},
                 {"Elastic", MovementType::Elastic},
                 {"Clamped", MovementType::Clamped}});
    f.Field("elasticity", elasticity_);
    f.Field("inertia", inertia_);
    f.Field("decelerationRate", decelerationRate_);
    f.Field("scrollSensitivity", scrollSensitivity_);
    // Bars bound here get their listeners when Awake runs.
    f.ComponentField("horizontalScrollbar", horizontalScrollbar_);
    f.ComponentField("verticalScrollbar", verticalScrollbar_);
}

}  // namespace platform
