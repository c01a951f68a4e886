/*
 * Turns a node's anchors, pivot, offsets, scale and rotation into a rectangle and a 2D affine map
 * into its parent's space, and supplies the matrix and rectangle arithmetic that goes with it.
 * ComputeRectGeometry is the centre: it sizes the rectangle, asks AnchorReferencePoint where the
 * pivot rests and builds localToParent. Callers chain those maps with Multiply and go back through
 * Inverse. The functions keep no state.
 */
#include "platform/engine/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

RectTransform RectTransform::Stretch() {
    RectTransform t;
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.sizeDelta = {0, 0};
    return t;
}

Vec2 AnchorReferencePoint(const RectTransform& t, Vec2 parentSize, Vec2 parentPivot) {
    // The parent's origin is its pivot, so its top-left corner is at minus pivot times size. With
    // width 200, pivot 0.5 and anchors 0.25 to 0.75, the anchors lie at -50 and 50; a node pivot
    // of 0 gives -50.
    const Vec2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    const Vec2 minPoint{parentMin.x + t.anchorMin.x * parentSize.x,
                        parentMin.y + t.anchorMin.y * parentSize.y};
    const Vec2 maxPoint{parentMin.x + t.anchorMax.x * parentSize.x,
                        parentMin.y + t.anchorMax.y * parentSize.y};
    return {minPoint.x + (maxPoint.x - minPoint.x) * t.pivot.x,
            minPoint.y + (maxPoint.y - minPoint.y) * t.pivot.y};
}

RectGeometry ComputeRectGeometry(const RectTransform& t, Vec2 parentSize, Vec2 parentPivot) {
    RectGeometry g;
    // With anchors 0.25 to 0.75 in a 200 wide parent and sizeDelta 20, the width is 0.5 * 200 + 20
    // = 120. Equal anchors leave sizeDelta alone as the size.
    g.size = {(t.anchorMax.x - t.anchorMin.x) * parentSize.x + t.sizeDelta.x,
              (t.anchorMax.y - t.anchorMin.y) * parentSize.y + t.sizeDelta.y};
    g.localRect = {-t.pivot.x * g.size.x, -t.pivot.y * g.size.y, g.size.x, g.size.y};
    const Vec2 reference = AnchorReferencePoint(t, parentSize, parentPivot);
    g.localPosition = {reference.x + t.anchoredPosition.x, reference.y + t.anchoredPosition.y};
    float cosine = 1, sine = 0;
    if (t.rotation != 0) {
        const double radians = t.rotation * std::numbers::pi / 180.0;
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }
    // Scale applies before rotation. At 90 degrees and scale 1, local (1, 0) maps to (0, 1), which
    // is clockwise because y points down.
    g.localToParent = {cosine * t.localScale.x, sine * t.localScale.x, -sine * t.localScale.y,
                       cosine * t.localScale.y, g.localPosition.x,     g.localPosition.y};
    return g;
}

Transform2D Multiply(const Transform2D& o, const Transform2D& i) {
    return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
            o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

Transform2D Inverse(const Transform2D& t) {
    const float det = t.a * t.d - t.b * t.c;
    if (std::fabs(det) < 1e-12f) {
        return {};
    }
    const float inv = 1.0f / det;
    Transform2D r{t.d * inv, -t.b * inv, -t.c * inv, t.a * inv, 0, 0};
    // The translation must pass through the inverted linear part: for scale 2 and tx 10, a is 0.5
    // and tx is -5, so 10 maps back to 0.
    r.tx = -(r.a * t.tx + r.c * t.ty);
    r.ty = -(r.b * t.tx + r.d * t.ty);
    return r;
}

bool RectContains(const Rect& r, Vec2 p) {
    // All four edges count as inside, so rectangles that touch share the points on their common
    // edge.
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h;
}

Rect TransformBounds(const Transform2D& t, const Rect& r) {
    // All four corners are needed, since rotation can make any of them the extreme one.
    const Vec2 corners[4] = {t.Apply({r.x, r.y}), t.Apply({r.x + r.w, r.y}),
                             t.Apply({r.x, r.y + r.h}), t.Apply({r.x + r.w, r.y + r.h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Disjoint inputs give a zero size instead of a negative one: spans 0 to 10 and 20 to 30 give
    // x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace platform
