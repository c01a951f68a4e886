// Routes pointer events to components. Each event goes to the top-most active raycast target
// under the pointer, then bubbles up to the nearest node whose components handle it:
//
// - down: to the nearest handler of OnPointerDown above the target (the "press" node);
// - up: to the press node;
// - click: when released over the press target's hierarchy, to the nearest OnPointerClick
//   handler that contains both the press and the release targets; clickCount counts clicks
//   on the same node less than 0.3 s (real time) apart;
// - begin drag / drag / end drag: once the pointer has moved 10 pixels from where it went
//   down, to the nearest OnBeginDrag (else OnDrag) handler above the press target; when that
//   is not the press node, the press node gets its up and no click follows (with no press
//   node, only the dragged node or one above it can still be clicked);
// - enter / exit: to every node of the hovered chain that gains or loses the pointer;
// - scroll (the wheel, at the pointer) and pinch (two fingers, at the point between them): to
//   the nearest OnScroll / OnPinch handler above the raycast target there. They belong to no
//   press: a drag or a click in progress goes on untouched.
//
// A finger is a pointer like the mouse, except that once lifted it hovers nothing.
#pragma once

#include <map>
#include <vector>

#include "platform/engine/PointerEvent.h"
#include "platform/engine/Ref.h"

namespace platform {

class Engine;
class Node;

enum class PointerAction { Down, Up, Move, Scroll, Pinch };

// True when no CanvasGroup on the node or above it turns interaction off.
bool GroupsAllowInteraction(const Node& node);

class PointerDispatcher {
  public:
    explicit PointerDispatcher(Engine& engine) : engine_(engine) {}

    // Queued by the engine while polling; dispatched in the frame's input step, in order.
    void Enqueue(PointerAction action, int pointerId, Vec2 canvasPosition, bool touch = false,
                 bool secondary = false);
    void EnqueueScroll(Vec2 canvasPosition, Vec2 wheelDelta);
    void EnqueuePinch(Vec2 canvasCentre, float scale);
    void DispatchQueued();

    // The node under a canvas point that would receive a press there (null: nothing).
    Node* Raycast(Vec2 canvasPoint);
    // Whether the pointer is in the middle of a drag (tests, automation).
    bool IsDragging(int pointerId = 0) const;
    // Whether the mouse (not a finger) hovers an active control that takes a click now.
    bool MouseHoversControl() const;

    static constexpr double kDoubleClickSeconds = 0.3;
    static constexpr float kDragThresholdPixels = 10.0f;

  private:
    struct Queued {
        PointerAction action = PointerAction::Move;
        int pointerId = 0;
        Vec2 position{};
        bool touch = false;
        bool secondary = false;
        Vec2 scrollDelta{};
        float pinchScale = 1.0f;
    };
    struct PointerState {
        bool down = false;
        bool touch = false;
        bool eligibleForClick = false;
        PointerEventData data;
        std::vector<Ref<Node>> hovered;  // the hovered target and its ancestors
        Ref<Node> clickFloor;            // set by a drag nobody pressed: clicks start here
        Ref<Node> lastClickNode;
        double lastClickTime = -1;
        int lastClickCount = 0;
    };

    void Handle(const Queued& event);
    void HandleGesture(const Queued& event);
    void OnDown(PointerState& state);
    void OnMove(PointerState& state);
    void OnUp(PointerState& state);
    void UpdateHover(PointerState& state, Node* target);
    double Now() const;

    Engine& engine_;
    std::vector<Queued> queue_;
    std::map<int, PointerState> pointers_;
};

}  // namespace platform
