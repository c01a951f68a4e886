// The two walks over the active node tree that must agree on what is on top: building the
// draw list (sibling order, drawing layers sorted by Canvas order, Mask clips, CanvasGroup
// alpha) and finding the raycast target under a canvas point.
#pragma once

#include "platform/render/DrawList.h"

namespace platform {

class Node;
class Renderer;
class TextSystem;

void BuildDrawList(Node& root, DrawList& list, Renderer* renderer, TextSystem* text,
                   float canvasScale);

// The top-most active raycast target under the point, or null. Nodes inside a CanvasGroup
// that does not block raycasts and points outside an enclosing Mask do not hit.
Node* RaycastTopmost(Node& root, Vec2 canvasPoint);

}  // namespace platform
