/*
 * Feeds pointer and key events to the headless engine and checks which components hear of them,
 * and in what order. A raycast finds the topmost Target under the point, and the event then climbs
 * from that node to the nearest ancestor that handles it, so being hit and handling are separate
 * roles played by the small components below. Press, Move and Release take effect at the next
 * RunFrame, while Tap needs no frame after it. Points are in units of a 1080 x 1920 canvas, shown
 * at half scale in the window.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Recorder.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/PointerDispatcher.h"

namespace platform::testing {
namespace {

// A raycast target that handles nothing itself (like an Image).
struct Target : Component {
    bool IsRaycastTarget() const override { return true; }
};

// Handles down, up and click, and counts them in a journal.
struct Clicker : Component {
    Clicker(Journal* j, std::string tag) : j(j), tag(std::move(tag)) {}
    void OnPointerDown(PointerEventData&) override { j->Add(tag + ".down"); }
    void OnPointerUp(PointerEventData&) override { j->Add(tag + ".up"); }
    // The count is written behind the name, so a double click reads as click2 in the journal.
    void OnPointerClick(PointerEventData& e) override {
        j->Add(tag + ".click" + std::to_string(e.clickCount));
    }
    Journal* j;
    std::string tag;
};

// Takes drags but no presses and is no raycast target, so it hears only of drags that start on a
// target below it in the tree.
struct Dragger : Component {
    Dragger(Journal* j, std::string tag) : j(j), tag(std::move(tag)) {}
    void OnBeginDrag(PointerEventData&) override { j->Add(tag + ".begin"); }
    void OnDrag(PointerEventData&) override { j->Add(tag + ".drag"); }
    void OnEndDrag(PointerEventData&) override { j->Add(tag + ".end"); }
    Journal* j;
    std::string tag;
};

// Like Dragger it cannot be hit by itself; it is entered when a target on its node or below it is
// hovered.
struct Hover : Component {
    Hover(Journal* j, std::string tag) : j(j), tag(std::move(tag)) {}
    void OnPointerEnter(PointerEventData&) override { j->Add(tag + ".enter"); }
    void OnPointerExit(PointerEventData&) override { j->Add(tag + ".exit"); }
    Journal* j;
    std::string tag;
};

// The two answers are plain fields, so a test can change them between two raycasts.
struct Group : Component {
    bool blocks = true, interactable = true;
    bool GroupBlocksRaycasts() const override { return blocks; }
    bool GroupInteractable() const override { return interactable; }
};

// Limits hits on the nodes below it to its own rectangle.
struct Clip : Component {
    bool ClipsChildren() const override { return true; }
};

using PointerRoutingTest = EngineTest;

// The label covers the whole button, so the raycast at (150, 150) finds the label first. The
// press, release and click all have to climb one step to reach the button.
TEST_F(PointerRoutingTest, ClickBubblesFromTargetToNearestHandler) {
    Node* button = Box("Button", {100, 100, 200, 100});
    button->AddComponent<Target>();
    button->AddComponent<Clicker>(&j, "button");
    Node* label = Box("Label", {0, 0, 200, 100}, button);
    label->AddComponent<Target>();  // lies on top and handles nothing: the button gets it
    Tap({150, 150});
    EXPECT_EQ(j.Joined(), "button.down button.up button.click1");
}

// (200, 200) lies in both boxes and goes to Over alone, as siblings do not share an event. (50,
// 50) lies only in Under, and (900, 1800) in neither, so the third tap leaves no entry.
TEST_F(PointerRoutingTest, LaterSiblingIsOnTopAndEmptyPointsHitNothing) {
    Node* under = Box("Under", {0, 0, 300, 300});
    under->AddComponent<Target>();
    under->AddComponent<Clicker>(&j, "under");
    Node* over = Box("Over", {100, 100, 300, 300});
    over->AddComponent<Target>();
    over->AddComponent<Clicker>(&j, "over");
    Tap({200, 200});
    Tap({50, 50});
    Tap({900, 1800});
    EXPECT_EQ(j.Joined(), "over.down over.up over.click1 under.down under.up under.click1");
    EXPECT_EQ(engine().Pointers().Raycast({900, 1800}), nullptr);
}

// The release belongs to the node that was pressed, so A hears it although the pointer is over B.
// A click needs both on the same node, and B, never pressed, hears nothing.
TEST_F(PointerRoutingTest, ReleaseElsewhereGivesUpButNoClick) {
    Node* a = Box("A", {0, 0, 100, 100});
    a->AddComponent<Target>();
    a->AddComponent<Clicker>(&j, "a");
    Node* b = Box("B", {500, 0, 100, 100});
    b->AddComponent<Target>();
    b->AddComponent<Clicker>(&j, "b");
    Press({50, 50});
    engine().RunFrame();
    Release({550, 50});
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "a.down a.up");
}

// Three taps on one spot: the second comes soon enough to count as 2, the third too late, so it
// counts as 1 again.
TEST_F(PointerRoutingTest, DoubleClickCountsWithinThreeTenthsOfASecond) {
    Node* a = Box("A", {0, 0, 100, 100});
    a->AddComponent<Target>();
    a->AddComponent<Clicker>(&j, "a");
    Tap({50, 50});
    engine().RunFrames(5);  // ~0.1 s
    Tap({50, 50});
    engine().RunFrames(30);  // 0.5 s: the count starts again
    Tap({50, 50});
    EXPECT_EQ(j.Joined(), "a.down a.up a.click1 a.down a.up a.click2 a.down a.up a.click1");
}

TEST_F(PointerRoutingTest, DragPastThresholdGoesToDragHandlerAndCancelsClick) {
    Node* scroll = Box("Scroll", {0, 0, 1000, 1000});
    scroll->AddComponent<Dragger>(&j, "scroll");
    Node* button = Box("Button", {100, 100, 200, 200}, scroll);
    button->AddComponent<Target>();
    button->AddComponent<Clicker>(&j, "button");
    Press({150, 150});
    engine().RunFrame();
    Move({155, 150});  // 5 units = 2.5 pixels at this scale: below the threshold
    engine().RunFrame();
    EXPECT_FALSE(engine().Pointers().IsDragging());
    // 50 units from the press are 25 pixels, well past the threshold, so the drag begins. It goes
    // to Scroll, the nearest ancestor that handles drags, as the button handles none.
    Move({200, 150});
    engine().RunFrame();
    Move({250, 150});
    engine().RunFrame();
    // The release is back on the press point and over the button, where it would normally click.
    // The drag has cancelled that: the button got its up before the drag ended, and no click
    // follows.
    Release({150, 150});
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "button.down scroll.begin scroll.drag button.up scroll.drag scroll.end");
}

// When one node handles both the press and the drag, the drag takes the press from nobody, so the
// click survives a move of 90 units. The press, move and release also share one frame and must
// still be handled in order.
TEST_F(PointerRoutingTest, NodeHandlingDownAndDragKeepsItsClick) {
    struct Cell : Clicker {
        using Clicker::Clicker;
        void OnDrag(PointerEventData&) override { j->Add(tag + ".drag"); }
    };
    Node* cell = Box("Cell", {0, 0, 400, 400});
    cell->AddComponent<Target>();
    cell->AddComponent<Cell>(&j, "cell");
    Press({10, 10});
    Move({100, 10});
    Release({100, 10});
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "cell.down cell.drag cell.up cell.click1");
}

// Entering runs from the inner node outwards. Going from A to B changes only the part of the chain
// that differs, so Panel, their common parent, hears nothing until the pointer leaves for an empty
// point. The three moves share a frame, yet none is skipped.
TEST_F(PointerRoutingTest, EnterAndExitFollowTheHoveredChain) {
    Node* panel = Box("Panel", {0, 0, 500, 500});
    panel->AddComponent<Hover>(&j, "panel");
    Node* a = Box("A", {0, 0, 100, 100}, panel);
    a->AddComponent<Target>();
    a->AddComponent<Hover>(&j, "a");
    Node* b = Box("B", {200, 0, 100, 100}, panel);
    b->AddComponent<Target>();
    b->AddComponent<Hover>(&j, "b");
    Move({50, 50});
    Move({250, 50});
    Move({900, 900});
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "a.enter panel.enter a.exit b.enter b.exit panel.exit");
}

TEST_F(PointerRoutingTest, CanvasGroupAndMaskLimitHits) {
    Node* group = Box("Group", {0, 0, 500, 500});
    auto* g = group->AddComponent<Group>();
    Node* inside = Box("Inside", {0, 0, 100, 100}, group);
    inside->AddComponent<Target>();
    EXPECT_EQ(engine().Pointers().Raycast({50, 50}), inside);
    // The raycast asks the group afresh, so the change counts without a frame in between.
    g->blocks = false;
    EXPECT_EQ(engine().Pointers().Raycast({50, 50}), nullptr);
    g->blocks = true;
    g->interactable = false;
    // Asked of the node inside, which has no group itself: the answer comes from its ancestors.
    EXPECT_FALSE(GroupsAllowInteraction(*inside));

    Node* mask = Box("Mask", {600, 0, 100, 100});
    mask->AddComponent<Clip>();
    Node* wide = Box("Wide", {0, 0, 400, 100}, mask);  // sticks out of the mask to the right
    wide->AddComponent<Target>();
    // Mask spans x 600 to 700 and Wide 600 to 1000. Both points lie in Wide, but 850 is outside
    // the mask and so hits nothing.
    EXPECT_EQ(engine().Pointers().Raycast({650, 50}), wide);
    EXPECT_EQ(engine().Pointers().Raycast({850, 50}), nullptr);
}

// Sorting order goes before sibling order: at 20 the dialog wins although Page comes later, and at
// -1 it falls below Page, which has no canvas of its own.
TEST_F(PointerRoutingTest, HigherSortingOrderLayerIsHitFirst) {
    Node* dialog = Box("Dialog", {0, 0, 500, 500});
    dialog->AddComponent<Canvas>()->SetSortingOrder(20);
    dialog->AddComponent<Target>();
    Node* page = Box("Page", {0, 0, 500, 500});  // later sibling but lower layer
    page->AddComponent<Target>();
    EXPECT_EQ(engine().Pointers().Raycast({50, 50}), dialog);
    dialog->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(engine().Pointers().Raycast({50, 50}), page);
}

TEST_F(PointerRoutingTest, PrimaryPointerStateAndKeysPerFrame) {
    const Input& in = engine().GetInput();
    Press({100, 200});
    engine().RunFrame();
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_TRUE(in.PointerPressedThisFrame());
    EXPECT_TRUE(in.AnyKeyOrTouchDownThisFrame());
    EXPECT_NEAR(in.PointerCanvasPosition().x, 100, 0.01f);
    EXPECT_NEAR(in.PointerScreenPosition().y, 100, 0.01f);  // half scale at 540 x 960
    // With no new events the pointer stays held, but the pressed flag lasts for one frame only.
    engine().RunFrame();
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_FALSE(in.PointerPressedThisFrame());
    Release({100, 200});
    Key("Escape");
    engine().RunFrame();
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_TRUE(in.PointerReleasedThisFrame());
    EXPECT_TRUE(in.BackPressedThisFrame());
    engine().RunFrame();
    EXPECT_FALSE(in.BackPressedThisFrame());
    EXPECT_FALSE(in.AnyKeyOrTouchDownThisFrame());
}

TEST_F(PointerRoutingTest, ThePointerIsInTheWindowFromItsFirstEventUntilItLeaves) {
    const Input& in = engine().GetInput();
    engine().RunFrame();
    EXPECT_FALSE(in.PointerInWindow());  // nothing seen yet
    Move({100, 200});
    engine().RunFrame();
    EXPECT_TRUE(in.PointerInWindow());
    HostEvent left;
    left.type = HostEventType::PointerLeft;
    host().PushEvent(left);
    engine().RunFrame();
    EXPECT_FALSE(in.PointerInWindow());
    EXPECT_NEAR(in.PointerCanvasPosition().x, 100, 0.01f);  // where it was last seen
    // A press brings the pointer back into the window by itself, with no move before it.
    Press({300, 400});
    engine().RunFrame();
    EXPECT_TRUE(in.PointerInWindow());
}

// The scale is the smaller of 1000/1080 and 960/1920, so 0.5. The canvas is then 540 pixels wide,
// which leaves (1000 - 540) / 2 = 230 on either side: canvas x 0 lies at pixel 230, and 1080 at
// 230 + 540 = 770.
TEST_F(PointerRoutingTest, LetterboxedWindowMapsPixelsToTheCentredCanvas) {
    HostEvent resize;
    resize.type = HostEventType::Resized;
    resize.width = 1000;  // wider than the portrait canvas: bars left and right
    resize.height = 960;
    host().PushEvent(resize);
    engine().RunFrame();
    const Input& in = engine().GetInput();
    EXPECT_FLOAT_EQ(in.CanvasScale(), 0.5f);
    const Vec2 topLeft = in.ScreenToCanvas({230, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0, 1e-3f);
    const Vec2 back = in.CanvasToScreen({1080, 1920});
    EXPECT_NEAR(back.x, 770, 1e-3f);
    EXPECT_NEAR(back.y, 960, 1e-3f);
    Node* corner = Box("Corner", {0, 0, 100, 100});
    corner->AddComponent<Target>();
    corner->AddComponent<Clicker>(&j, "corner");
    Tap({50, 50});  // the fixture maps through the new scale and origin
    EXPECT_EQ(j.Joined(), "corner.down corner.up corner.click1");
}

TEST_F(PointerRoutingTest, DestroyedPressNodeGetsNothingMore) {
    Node* a = Box("A", {0, 0, 100, 100});
    a->AddComponent<Target>();
    a->AddComponent<Clicker>(&j, "a");
    Press({50, 50});
    engine().RunFrame();
    a->Destroy();
    // This frame removes the node while the pointer is still down, so the release finds no pressed
    // node and gives neither up nor click.
    engine().RunFrame();
    Release({50, 50});
    engine().RunFrame();
    EXPECT_EQ(j.Joined(), "a.down");
}

}  // namespace
}  // namespace platform::testing
