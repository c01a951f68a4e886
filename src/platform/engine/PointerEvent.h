// What a component's pointer callbacks receive. Positions are canvas units (1080 x 1920,
// y down); convert with Node::CanvasToLocal for the node's own space.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/DrawList.h"

namespace platform {

class Node;

struct PointerEventData {
    int pointerId = 0;   // 0 is the primary pointer
    Vec2 position;       // where the pointer is now, canvas units
    Vec2 delta;          // movement since the previous event of this pointer, canvas units
    Vec2 pressPosition;  // where it went down
    int clickCount = 0;  // 1 for a single click, 2 for a double click, ...
    bool dragging = false;
    bool secondary = false;     // the press was made with the mouse's right button
    Ref<Node> pointerPress;     // the node that received the down (or click handler)
    Ref<Node> pointerDrag;      // the node that receives drag events
    Ref<Node> pointerEnter;     // the raycast target under the pointer
    Ref<Node> rawPointerPress;  // the raycast target when the pointer went down

    // OnScroll: wheel notches, x > 0 scrolls right, y > 0 scrolls up (the host's convention,
    // Host.h); `position` is the pointer's.
    Vec2 scrollDelta;
    // OnPinch: the fingers' spread since the previous pinch, above 1 apart (zoom in), below 1
    // together; `position` is the point between them, about which to scale.
    float pinchScale = 1.0f;

    // A handler that sets this keeps the event from reaching handlers further up; handlers on
    // the same node still all run.
    bool used = false;

    // Internal to dispatch: the default callbacks clear it to say "not handled here".
    bool handled = false;
};

}  // namespace platform
