// The rect transform of a node, in canvas units with y pointing DOWN (the same axes as the
// draw list and the screen). Normalised anchor and pivot coordinates run from the top-left
// corner (0, 0) to the bottom-right corner (1, 1) of the rectangle they refer to.
//
// A node's local space has its origin at the node's pivot. The node's rectangle spans from
// anchorMin to anchorMax of its parent's rectangle, grown by sizeDelta; anchoredPosition is
// the pivot's offset from the anchor reference point (the anchors' rectangle at the pivot's
// proportion). Scale and rotation (degrees, clockwise on screen) turn about the pivot.
//
//   RectTransform t;                         // centred 100 x 100 square
//   t.anchorMin = t.anchorMax = {0.5f, 0.5f};
//   t.sizeDelta = {100, 100};
//   RectTransform full = RectTransform::Stretch();   // fills the parent
#pragma once

#include "platform/render/DrawList.h"

namespace platform {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float rotation = 0;  // degrees, clockwise on screen

    // Anchors (0,0)-(1,1), zero offsets: the node covers its parent exactly.
    static RectTransform Stretch();

    bool operator==(const RectTransform&) const = default;
};

// Geometry of a node given its parent's rectangle size. Parents' local rectangles are
// (-pivot * size, size), which is why the parent's pivot is needed too.
struct RectGeometry {
    Vec2 size;           // the node's rectangle size
    Rect localRect;      // the node's rectangle in its own local space
    Vec2 localPosition;  // the pivot in the parent's local space
    Transform2D localToParent;
};

RectGeometry ComputeRectGeometry(const RectTransform& t, Vec2 parentSize, Vec2 parentPivot);

// The anchor reference point in the parent's local space (where anchoredPosition is zero).
Vec2 AnchorReferencePoint(const RectTransform& t, Vec2 parentSize, Vec2 parentPivot);

Transform2D Multiply(const Transform2D& outer, const Transform2D& inner);  // outer after inner
// Inverse map; a degenerate transform (zero scale) yields the identity.
Transform2D Inverse(const Transform2D& t);
bool RectContains(const Rect& r, Vec2 p);
// Axis-aligned bounds of a rectangle after a transform.
Rect TransformBounds(const Transform2D& t, const Rect& r);
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace platform
