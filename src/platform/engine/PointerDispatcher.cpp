/*
 * Turns queued pointer input into component callbacks, one event at a time, keeping a PointerState
 * per pointer id between events. A down raycasts, updates hover and records the press; moves
 * refresh hover and may turn the press into a drag; an up reads what both left behind to decide on
 * release, click and end of drag, then resets it. Handlers are found by walking from a node
 * towards the root until one keeps data.handled set. Wheel and pinch events skip that state and
 * use event data of their own.
 */
#include "platform/engine/PointerDispatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineGuard.h"
#include "platform/engine/SceneWalk.h"

namespace platform {
namespace {

using Callback = void (Component::*)(PointerEventData&);

// Runs the callback on every enabled component of the node; true when one handled it.
bool Execute(Node* node, Callback callback, PointerEventData& data, const char* what) {
    // Null is accepted so that callers can pass Ref::Get() directly: a node that has gone simply
    // handles nothing.
    if (node == nullptr || !node->ActiveInHierarchy()) {
        return false;
    }
    bool handled = false;
    // Index loop: a handler may add components to its own node.
    for (size_t i = 0; i < node->Components().size(); ++i) {
        // Fetched afresh on each pass, since a component added by a handler may reallocate the
        // vector.
        Component* component = node->Components()[i].get();
        if (!component->IsActiveAndEnabled() || component->IsDestroyPending()) {
            continue;
        }
        // Set before each callback because the default callbacks clear it: an override counts as
        // handling the event without doing anything. The result is gathered in a local, so a later
        // component that clears the flag can't undo an earlier one that handled the event.
        data.handled = true;
        detail::Guarded([&] { return std::string(what) + " on " + node->Path(); },
                        [&] { (component->*callback)(data); });
        handled = handled || data.handled;
    }
    return handled;
}

// The nearest node from `start` upward that handles the callback, which it then received.
Node* ExecuteHierarchy(Node* start, Callback callback, PointerEventData& data, const char* what,
                       const Node* stopAbove = nullptr) {
    for (Node* node = start; node != nullptr; node = node->Parent()) {
        if (Execute(node, callback, data, what)) {
            return node;
        }
        if (node == stopAbove) {
            break;
        }
    }
    return nullptr;
}

// Climbs from `a` and returns the first node that also contains `b`. IsChildOf is true for the
// node itself, so equal arguments return that node; a null on either side returns null. Pressing
// Ok/Label and releasing on Ok/Icon gives Ok.
Node* LowestCommonAncestor(Node* a, Node* b) {
    for (Node* node = a; node != nullptr; node = node->Parent()) {
        if (b != nullptr && b->IsChildOf(node)) {
            return node;
        }
    }
    return nullptr;
}

}  // namespace

bool GroupsAllowInteraction(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        for (const auto& component : n->Components()) {
            // Tests Enabled() alone, so a disabled component blocks nothing. A single blocking
            // component anywhere up to the root is enough for a false.
            if (component->Enabled() && !component->GroupInteractable()) {
                return false;
            }
        }
    }
    return true;
}

void PointerDispatcher::Enqueue(PointerAction action, int pointerId, Vec2 canvasPosition,
                                bool touch, bool secondary) {
    queue_.push_back({.action = action,
                      .pointerId = pointerId,
                      .position = canvasPosition,
                      .touch = touch,
                      .secondary = secondary});
}

void PointerDispatcher::EnqueueScroll(Vec2 canvasPosition, Vec2 wheelDelta) {
    queue_.push_back({.action = PointerAction::Scroll,
                      .pointerId = 0,
                      .position = canvasPosition,
                      .scrollDelta = wheelDelta});
}

void PointerDispatcher::EnqueuePinch(Vec2 canvasCentre, float scale) {
    queue_.push_back({.action = PointerAction::Pinch,
                      .pointerId = 0,
                      .position = canvasCentre,
                      .touch = true,
                      .pinchScale = scale});
}

void PointerDispatcher::DispatchQueued() {
    // Handlers may queue nothing themselves, but move the list out so a re-entrant call
    // from a test never walks a vector that grows.
    std::vector<Queued> events;
    // Anything queued while these events run lands in the emptied queue_ and waits for the next
    // call.
    events.swap(queue_);
    for (const Queued& event : events) {
        Handle(event);
    }
}

Node* PointerDispatcher::Raycast(Vec2 canvasPoint) {
    return RaycastTopmost(*engine_.Root(), canvasPoint);
}

bool PointerDispatcher::IsDragging(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.data.dragging;
}

// Hovered ancestors count too, so an icon inside a control still reports that control. Activity is
// checked again here because the hover list changes only when a pointer event is handled.
bool PointerDispatcher::MouseHoversControl() const {
    auto found = pointers_.find(0);
    if (found == pointers_.end() || found->second.touch) return false;
    for (const Ref<Node>& ref : found->second.hovered) {
        const Node* node = ref.Get();
        if (node == nullptr || !node->ActiveInHierarchy()) continue;
        for (const auto& component : node->Components())
            if (component->IsActiveAndEnabled() && component->ShowsHandCursor()) return true;
    }
    return false;
}

double PointerDispatcher::Now() const {
    return engine_.GetTime().unscaledTime;
}

void PointerDispatcher::Handle(const Queued& event) {
    if (event.action == PointerAction::Scroll || event.action == PointerAction::Pinch) {
        HandleGesture(event);
        return;
    }
    // Creates the state on a pointer's first event. Map references survive later insertions, so
    // this one stays valid if another pointer's entry is added meanwhile.
    PointerState& state = pointers_[event.pointerId];
    state.touch = event.touch;
    PointerEventData& data = state.data;
    data.pointerId = event.pointerId;
    // Must come before the position is overwritten: going from (100, 200) to (130, 190) gives (30,
    // -10).
    data.delta = {event.position.x - data.position.x, event.position.y - data.position.y};
    data.position = event.position;
    data.used = false;
    switch (event.action) {
        case PointerAction::Down:
            // The pointer may land far from its last known position, and that jump is not
            // movement.
            data.delta = {0, 0};
            if (state.down) {
                OnUp(state);  // a lost release: finish the old press first
            }
            // Assigned only after a lost release has been finished, so that the old press ends
            // with its own button.
            data.secondary = event.secondary;
            OnDown(state);
            break;
        case PointerAction::Move:
            OnMove(state);
            break;
        case PointerAction::Up:
            // An up without a matching down is dropped, so it can't produce a release or a click.
            if (state.down) {
                OnUp(state);
            }
            break;
        case PointerAction::Scroll:
        case PointerAction::Pinch:
            break;  // handled above
    }
}

void PointerDispatcher::HandleGesture(const Queued& event) {
    // Its own event data: the pointer's press, drag and hover stay as they are.
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.pressPosition = event.position;
    data.scrollDelta = event.scrollDelta;
    data.pinchScale = event.pinchScale;
    // May be null over empty space; the upward walk then ends at once and nobody is called.
    Node* target = Raycast(event.position);
    data.pointerEnter = target;
    if (event.action == PointerAction::Scroll) {
        ExecuteHierarchy(target, &Component::OnScroll, data, "OnScroll");
    } else {
        ExecuteHierarchy(target, &Component::OnPinch, data, "OnPinch");
    }
}

// Compares the old hover list with the chain from `target` to the root and calls only the nodes
// that differ. Moving from Panel/A to Panel/B exits A and enters B, while Panel hears nothing. A
// null target exits the whole list. Both lists run from the deepest node upwards, so children are
// told before their parents.
void PointerDispatcher::UpdateHover(PointerState& state, Node* target) {
    std::vector<Node*> chain;
    for (Node* node = target; node != nullptr; node = node->Parent()) {
        chain.push_back(node);
    }
    PointerEventData& data = state.data;
    const std::vector<Ref<Node>> previous = state.hovered;
    for (const Ref<Node>& old : previous) {
        Node* node = old.Get();
        if (node != nullptr && std::find(chain.begin(), chain.end(), node) == chain.end()) {
            Execute(node, &Component::OnPointerExit, data, "OnPointerExit");
        }
    }
    // Set between the two passes: exit handlers still see the old target, enter handlers the new
    // one.
    data.pointerEnter = target;
    for (Node* node : chain) {
        const bool wasHovered = std::any_of(previous.begin(), previous.end(),
                                            [node](const Ref<Node>& r) { return r.Get() == node; });
        if (!wasHovered) {
            Execute(node, &Component::OnPointerEnter, data, "OnPointerEnter");
        }
    }
    state.hovered.assign(chain.begin(), chain.end());
}

void PointerDispatcher::OnDown(PointerState& state) {
    PointerEventData& data = state.data;
    Node* target = Raycast(data.position);
    // Hover comes first, so a finger's enter callbacks precede its down.
    UpdateHover(state, target);
    state.down = true;
    state.eligibleForClick = true;
    state.clickFloor = nullptr;
    data.pressPosition = data.position;
    // Kept even when nobody handles the down, because drag and click searches start from this node
    // rather than from the press handler.
    data.rawPointerPress = target;
    data.dragging = false;
    data.pointerDrag = nullptr;
    const double now = Now();
    Node* lastClick = state.lastClickNode.Get();
    // The click may have been taken by an ancestor of what was hit, hence IsChildOf. The time runs
    // from the previous click's release to this press: after a click at 5.0 s, a press at 5.2 s
    // counts 2 and one at 5.35 s starts again at 1.
    const bool repeat = lastClick != nullptr && target != nullptr && target->IsChildOf(lastClick) &&
                        now - state.lastClickTime < kDoubleClickSeconds;
    data.clickCount = repeat ? state.lastClickCount + 1 : 1;
    data.pointerPress = ExecuteHierarchy(target, &Component::OnPointerDown, data, "OnPointerDown");
}

void PointerDispatcher::OnMove(PointerState& state) {
    PointerEventData& data = state.data;
    Node* target = Raycast(data.position);
    UpdateHover(state, target);
    if (!state.down) {
        return;
    }
    if (!data.dragging) {
        // Converts canvas units to pixels so the threshold is the same distance on any screen. At
        // scale 0.5, a move of (12, 16) units is (6, 8) pixels, length 10, which starts the drag.
        // Distance is measured from the press, so slow movement adds up.
        const float scale = engine_.GetInput().CanvasScale();
        const float dx = (data.position.x - data.pressPosition.x) * scale;
        const float dy = (data.position.y - data.pressPosition.y) * scale;
        if (std::sqrt(dx * dx + dy * dy) < kDragThresholdPixels) {
            return;
        }
        Node* raw = data.rawPointerPress.Get();
        if (raw == nullptr) {
            return;
        }
        Node* dragNode = ExecuteHierarchy(raw, &Component::OnBeginDrag, data, "OnBeginDrag");
        if (dragNode == nullptr) {
            // This search already delivers the first OnDrag, which is why only the OnBeginDrag
            // branch sends one explicitly.
            dragNode = ExecuteHierarchy(raw, &Component::OnDrag, data, "OnDrag");
            if (dragNode == nullptr) {
                return;  // nothing drags here: the press stays a possible click
            }
            data.dragging = true;
            data.pointerDrag = dragNode;
        } else {
            data.dragging = true;
            data.pointerDrag = dragNode;
            Execute(dragNode, &Component::OnDrag, data, "OnDrag");
        }
        // A button inside a dragged list takes this path. When the press node is itself the
        // dragged node, neither branch applies and it can still be clicked on release.
        Node* press = data.pointerPress.Get();
        if (press != nullptr && press != dragNode) {
            // The press handler below the drag loses the pointer: it hears its up, no click.
            Execute(press, &Component::OnPointerUp, data, "OnPointerUp");
            data.pointerPress = nullptr;
            state.eligibleForClick = false;
        } else if (press == nullptr) {
            // Nobody took the down: a click may still end the drag, but only on the dragged
            // node or above it, never on a control it was dragged across.
            state.clickFloor = dragNode;
        }
        return;
    }
    Execute(data.pointerDrag.Get(), &Component::OnDrag, data, "OnDrag");
}

void PointerDispatcher::OnUp(PointerState& state) {
    PointerEventData& data = state.data;
    state.down = false;
    Node* target = Raycast(data.position);
    // The release is sent wherever the pointer ends up, and before any click.
    if (Node* press = data.pointerPress.Get()) {
        Execute(press, &Component::OnPointerUp, data, "OnPointerUp");
    }
    // The right button marks on the board; a control it was pressed on stays as it was.
    if (state.eligibleForClick && !data.secondary) {
        Node* common = LowestCommonAncestor(data.rawPointerPress.Get(), target);
        Node* floor = state.clickFloor.Get();
        // Lifts the start of the search to the dragged node when press and release share something
        // inside it; a common node further up is kept.
        if (common != nullptr && floor != nullptr && common->IsChildOf(floor)) common = floor;
        Node* press = data.pointerPress.Get();
        // A press handler that the release left behind keeps the click from anyone above it.
        const bool releasedOffPress =
            press != nullptr && (target == nullptr || !target->IsChildOf(press));
        if (common != nullptr && !releasedOffPress) {
            const double now = Now();
            Node* clicked =
                ExecuteHierarchy(common, &Component::OnPointerClick, data, "OnPointerClick");
            // Only a click that someone handled is remembered, so clicks on empty space never
            // build up a count.
            if (clicked != nullptr) {
                state.lastClickCount = data.clickCount;
                state.lastClickNode = clicked;
                state.lastClickTime = now;
            }
        }
    }
    // Runs after the click, so a click handler still sees data.dragging as true when a drag is
    // ending.
    if (data.dragging) {
        Execute(data.pointerDrag.Get(), &Component::OnEndDrag, data, "OnEndDrag");
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
    data.pointerPress = nullptr;
    state.eligibleForClick = false;
    // Pointer 0 used as a mouse keeps its hover after release, since the cursor is still there.
    if (data.pointerId != 0 || state.touch) {
        UpdateHover(state, nullptr);  // a finger that lifts hovers nothing
    }
}

}  // namespace platform
