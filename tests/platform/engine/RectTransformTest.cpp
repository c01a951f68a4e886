/*
 * Checks how anchors, pivots and offsets turn into sizes and positions. The first tests call
 * ComputeRectGeometry directly with a parent's size and pivot; the rest go through nodes, where a
 * change to a parent must also reach its descendants. Units are canvas units with y pointing down.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace platform::testing {
namespace {

// Compares by axis with a tolerance, as the results pass through float scaling and rotation.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The transform, parentSize and parentPivot go in; size and localPosition are what should come
// out. The position is that of the pivot, measured from the parent's pivot.
struct GeometryCase {
    const char* name;
    RectTransform t;
    Vec2 parentSize, parentPivot;
    Vec2 size, localPosition;
};

// Size is the parent's size times the anchor span, plus sizeDelta: the inset gives 200 - 20 = 180
// by 100 - 40 = 60. Position is the anchor point minus the parent's pivot point, plus the offset:
// the bottom-right corner gives 200 - 100 - 5 = 95 and 100 - 50 - 5 = 45.
TEST(RectGeometryTest, AnchorsPivotAndOffsets) {
    RectTransform centred;  // defaults: anchors and pivot at the centre, 100 x 100
    RectTransform stretch = RectTransform::Stretch();
    RectTransform topLeft;
    topLeft.anchorMin = topLeft.anchorMax = {0, 0};
    topLeft.pivot = {0, 0};
    topLeft.anchoredPosition = {10, 20};
    topLeft.sizeDelta = {30, 40};
    RectTransform inset = RectTransform::Stretch();
    inset.sizeDelta = {-20, -40};  // 10 and 20 units in from every side
    RectTransform bottomRight;
    bottomRight.anchorMin = bottomRight.anchorMax = {1, 1};
    bottomRight.pivot = {1, 1};
    bottomRight.anchoredPosition = {-5, -5};
    const GeometryCase cases[] = {
        {"centred in centred parent", centred, {200, 100}, {0.5f, 0.5f}, {100, 100}, {0, 0}},
        {"centred in top-left-pivot parent", centred, {200, 100}, {0, 0}, {100, 100}, {100, 50}},
        {"stretch", stretch, {200, 100}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
        {"top-left pinned", topLeft, {200, 100}, {0, 0}, {30, 40}, {10, 20}},
        {"inset stretch", inset, {200, 100}, {0, 0}, {180, 60}, {100, 50}},
        {"bottom-right corner", bottomRight, {200, 100}, {0.5f, 0.5f}, {100, 100}, {95, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RectGeometry g = ComputeRectGeometry(c.t, c.parentSize, c.parentPivot);
        ExpectNear(g.size, c.size);
        ExpectNear(g.localPosition, c.localPosition);
    }
}

// Rotation is combined with an uneven scale, so the inverse must undo them in the right order to
// bring the point back.
TEST(RectGeometryTest, InverseUndoesRotationAndScale) {
    RectTransform t;
    t.rotation = 30;
    t.localScale = {2, 0.5f};
    t.anchoredPosition = {7, -3};
    const Transform2D m = ComputeRectGeometry(t, {100, 100}, {0.5f, 0.5f}).localToParent;
    const Vec2 p{12, -34};
    ExpectNear(Inverse(m).Apply(m.Apply(p)), p);
    // positive rotation turns clockwise on screen (y down): +x goes towards +y
    RectTransform quarter;
    quarter.rotation = 90;
    const Transform2D r = ComputeRectGeometry(quarter, {100, 100}, {0.5f, 0.5f}).localToParent;
    ExpectNear(r.Apply({1, 0}), {0, 1});
}

using NodeGeometryTest = EngineTest;

TEST_F(NodeGeometryTest, CanvasAndLocalConversions) {
    Node* panel = Box("Panel", {100, 200, 400, 300});
    Node* child = panel->CreateChild("Child");  // centred 100 x 100 in the panel
    // The panel's corner plus half its size: 100 + 200 and 200 + 150.
    ExpectNear(child->Position(), {300, 350});
    ExpectNear(child->CanvasCenter(), {300, 350});
    ExpectNear(child->CanvasToLocal({310, 340}), {10, -10});
    ExpectNear(child->LocalToCanvas({-50, -50}), {250, 300});
    const Rect bounds = child->CanvasBounds();
    EXPECT_NEAR(bounds.x, 250, 1e-3f);
    EXPECT_NEAR(bounds.w, 100, 1e-3f);

    panel->SetLocalScale({2, 2});
    ExpectNear(child->Position(), {500, 500});  // scaled about the panel's top-left pivot
    // The canvas position is turned back through the panel's scale: (120 - 100) / 2 = 10 units
    // from its left edge, and 10 from its top. Measured from the anchor at the panel's centre
    // (200, 150), that is (-190, -140).
    child->SetPosition({120, 220});
    ExpectNear(child->Position(), {120, 220});
    ExpectNear(child->AnchoredPosition(), {-190, -140});
}

TEST_F(NodeGeometryTest, SizeFollowsParentAndSetSizeKeepsAnchors) {
    Node* panel = Box("Panel", {0, 0, 400, 300});
    Node* fill = panel->CreateChild("Fill");
    fill->SetRectTransform(RectTransform::Stretch());
    ExpectNear(fill->Size(), {400, 300});
    panel->SetSizeDelta({500, 100});
    ExpectNear(fill->Size(), {500, 100});
    // The anchors still span the parent, so the size is reached through the difference: 450 - 500
    // = -50 and 80 - 100 = -20.
    fill->SetSize({450, 80});
    ExpectNear(fill->SizeDelta(), {-50, -20});
    EXPECT_EQ(fill->AnchorMax(), (Vec2{1, 1}));
}

// Inner is two levels down and is never touched itself, so a size left over from the old parent
// would show here, after the move and again after B is resized.
TEST_F(NodeGeometryTest, StretchedChildTakesItsNewParentsSize) {
    Node* a = Box("A", {0, 0, 200, 200});
    Node* b = Box("B", {0, 0, 400, 300});
    Node* fill = a->CreateChild("Fill");
    fill->SetRectTransform(RectTransform::Stretch());
    Node* inner = fill->CreateChild("Inner");
    inner->SetRectTransform(RectTransform::Stretch());
    ExpectNear(inner->Size(), {200, 200});
    fill->SetParent(b);
    ExpectNear(inner->Size(), {400, 300});
    b->SetSizeDelta({100, 50});
    ExpectNear(inner->Size(), {100, 50});
}

// With true as the second argument the item keeps its place on the canvas, (200, 200), although
// B's centre is at (600, 800).
TEST_F(NodeGeometryTest, WorldPositionStaysOnReparent) {
    Node* a = Box("A", {100, 100, 200, 200});
    Node* b = Box("B", {500, 700, 200, 200});
    Node* item = a->CreateChild("Item");
    const Vec2 before = item->Position();
    item->SetParent(b, true);
    ExpectNear(item->Position(), before);
}

// The child has a fixed size, so it is told of the panel's change even though its own size stays
// the same, and exactly once.
TEST_F(NodeGeometryTest, SizeChangeNotifiesDescendants) {
    struct Watcher : Component {
        int calls = 0;
        void OnRectTransformChanged() override { ++calls; }
    };
    Node* panel = Box("Panel", {0, 0, 400, 300});
    auto* watcher = panel->CreateChild("Child")->AddComponent<Watcher>();
    panel->SetSizeDelta({300, 300});
    EXPECT_EQ(watcher->calls, 1);
    panel->SetAnchoredPosition({5, 5});  // a move changes no size
    EXPECT_EQ(watcher->calls, 1);
}

}  // namespace
}  // namespace platform::testing
