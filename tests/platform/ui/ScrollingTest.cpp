// Scroll bars and scroll rects under scripted drags, on the virtual clock.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Shape.h"

namespace platform::testing {
namespace {

using ScrollingTest = WidgetTest;

// A vertical bar 1000 units tall at x 1000..1040 with a handle a fifth of it.
Scrollbar* MakeBar(Node* node, ScrollbarDirection direction = ScrollbarDirection::TopToBottom) {
    node->AddComponent<Shape>();
    auto* bar = node->AddComponent<Scrollbar>();
    Node* handle = node->CreateChild("Handle");
    handle->SetSizeDelta({0, 0});
    handle->AddComponent<Shape>();
    bar->SetHandle(handle);
    bar->SetDirection(direction);
    bar->SetSize(0.2f);
    return bar;
}

TEST_F(ScrollingTest, DraggingTheHandleMovesTheValueWithTheFinger) {
    Scrollbar* bar = MakeBar(Box("Bar", {1000, 100, 40, 1000}));
    std::vector<float> heard;
    bar->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    engine().RunFrame();
    EXPECT_EQ(bar->Handle()->CanvasBounds(), (Rect{1000, 100, 40, 200}));

    // The handle travels 800 units for the whole range: 400 units is half.
    Press({1020, 200});
    engine().RunFrame();
    // The handle shows the press; the track does not.
    EXPECT_EQ(bar->Handle()->GetComponent<Shape>()->StateTint(), bar->Tints().pressed);
    EXPECT_EQ(bar->GetNode()->GetComponent<Shape>()->StateTint().r, 1.0f);
    Release({1020, 200});
    engine().RunFrame();
    Drag({1020, 200}, {1020, 600});
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), 0.5f, 1e-4f);
    EXPECT_NEAR(bar->Handle()->CanvasBounds().y, 100 + 400, 0.01f);

    // The handle now spans y 500 to 700, so the press at 600 lands on it; the 4400 units of travel
    // far exceed the 400 left, and the value stops at 1.
    Drag({1020, 600}, {1020, 5000});  // past the end
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);

    // A press on the track brings the handle's middle there.
    bar->SetValueWithoutNotify(0);
    // With the value back at 0 the handle spans y 100 to 300, so the tap at 700 hits bare track.
    // Counting after the reset measures the tap's notifications alone.
    size_t before = heard.size();
    Tap({1020, 700});
    // Less the bar's top (100) and half the handle (100), y 700 leaves 500 of the 800 units of
    // travel: 0.625.
    EXPECT_NEAR(bar->Value(), (700 - 100 - 100) / 800.0f, 1e-4f);
    EXPECT_EQ(heard.size(), before + 1);
}

TEST_F(ScrollingTest, BottomToTopBarStartsAtTheBottom) {
    Scrollbar* bar = MakeBar(Box("Bar", {1000, 100, 40, 1000}), ScrollbarDirection::BottomToTop);
    engine().RunFrame();
    // Value 0 puts the handle at the lower end, 100 + 1000 - 200 = 900, and the value grows
    // upwards: 400 of 800 units is 0.5.
    EXPECT_EQ(bar->Handle()->CanvasBounds(), (Rect{1000, 900, 40, 200}));
    Drag({1020, 1000}, {1020, 600});
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
}

struct ScrollView {
    Node* view;
    Node* content;
    ScrollRect* scroll;
};

// A 1000-unit-tall view over 3000 units of content.
ScrollView MakeScrollView(WidgetTest& t, Node* root, MovementType movement) {
    Node* view = root->CreateChild("View");
    view->SetAnchors({0, 0}, {0, 0});
    view->SetPivot({0, 0});
    view->SetAnchoredPosition({0, 200});
    view->SetSizeDelta({1080, 1000});
    view->AddComponent<Shape>();
    Node* content = view->CreateChild("Content");
    // Anchored across the view's top edge, the content takes the view's width (size delta 0) and
    // has a fixed height of 3000, which leaves 3000 - 1000 = 2000 units to scroll.
    content->SetAnchors({0, 0}, {1, 0});
    content->SetPivot({0, 0});
    content->SetSizeDelta({0, 3000});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetMovementType(movement);
    (void)t;
    return {view, content, scroll};
}

TEST_F(ScrollingTest, ClampedContentFollowsTheFingerAndStopsAtTheEnds) {
    ScrollView v = MakeScrollView(*this, Root(), MovementType::Clamped);
    // Without inertia the release adds no further movement, so the offset is exactly what the
    // finger covered.
    v.scroll->SetInertia(false);
    engine().RunFrame();
    Drag({500, 1000}, {500, 600});
    EXPECT_NEAR(v.scroll->ScrollOffset().y, 400, 0.01f);
    EXPECT_NEAR(v.scroll->NormalizedPosition().y, 400.0f / 2000, 1e-4f);
    // The first drag takes the offset from 400 to 300; the second would take it 800 further, to
    // -500, and is held at 0.
    Drag({500, 1000}, {500, 1100});  // back down, and further than the top
    Drag({500, 300}, {500, 1100});
    EXPECT_FLOAT_EQ(v.scroll->ScrollOffset().y, 0);
    v.scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(v.scroll->ScrollOffset().y, 2000);
    EXPECT_NEAR(v.content->CanvasBounds().y, 200 - 2000, 0.01f);
}

TEST_F(ScrollingTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    ScrollView v = MakeScrollView(*this, Root(), MovementType::Elastic);
    engine().RunFrame();
    Press({500, 400});
    engine().RunFrame();
    Move({500, 800});
    engine().RunFrame();
    // A finger moving down at offset 0 pulls the content's top edge into the view, which shows as
    // a negative offset; the sign is turned for the checks below.
    float pulled = -v.scroll->ScrollOffset().y;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 400);  // it follows less than the finger
    Release({500, 800});
    engine().RunFrames(60);  // one second
    EXPECT_NEAR(v.scroll->ScrollOffset().y, 0, 0.5f);
}

TEST_F(ScrollingTest, AFlingCarriesOnAndSlowsDown) {
    ScrollView v = MakeScrollView(*this, Root(), MovementType::Clamped);
    engine().RunFrame();
    Drag({500, 1100}, {500, 700}, 4);  // 100 units a frame
    float released = v.scroll->ScrollOffset().y;
    engine().RunFrames(10);
    float later = v.scroll->ScrollOffset().y;
    EXPECT_GT(later, released + 100);
    engine().RunFrames(600);
    // The velocity must reach exact zero, not just a small value, so that the content really stops
    // and ten more frames leave the offset alone.
    EXPECT_EQ(v.scroll->Velocity(), (Vec2{0, 0}));
    float stopped = v.scroll->ScrollOffset().y;
    engine().RunFrames(10);
    EXPECT_FLOAT_EQ(v.scroll->ScrollOffset().y, stopped);
    EXPECT_LE(stopped, 2000);
}

TEST_F(ScrollingTest, AFlingIntoTheEndOfAnElasticListComesToRestAtTheEnd) {
    ScrollView v = MakeScrollView(*this, Root(), MovementType::Elastic);
    engine().RunFrame();
    // 250 units a frame: far more than the 2000 units left to the end.
    Drag({500, 1150}, {500, 150}, 4);
    // The drag itself covers only 1000 of the 2000 units, so passing the end within ten frames is
    // the work of the fling.
    engine().RunFrames(10);
    EXPECT_GT(v.scroll->ScrollOffset().y, 2000) << "it runs past the end before it springs back";
    engine().RunFrames(120);
    EXPECT_NEAR(v.scroll->ScrollOffset().y, 2000, 0.5f);
    EXPECT_EQ(v.scroll->Velocity(), (Vec2{0, 0}));
    // And back up to the top the same way.
    Drag({500, 250}, {500, 1150}, 4);
    engine().RunFrames(130);
    EXPECT_NEAR(v.scroll->ScrollOffset().y, 0, 0.5f);
}

TEST_F(ScrollingTest, TheWheelScrollsByNotchesAndStopsAtTheEnds) {
    ScrollView v = MakeScrollView(*this, Root(), MovementType::Elastic);
    engine().RunFrame();
    auto wheel = [&](Vec2 at, Vec2 notches) {
        HostEvent e;
        e.type = HostEventType::Wheel;
        e.pixel = engine().GetInput().CanvasToScreen(at);
        e.wheel = notches;
        host().PushEvent(e);
        engine().RunFrame();
    };
    wheel({500, 700}, {0, -2});  // turned towards the player: down the list
    // One notch is 120 units: 2 * 120 = 240. The five notches back would be 600, so the offset
    // stops at 0, with no stretch even though the list is elastic.
    EXPECT_NEAR(v.scroll->ScrollOffset().y, 240, 0.01f);
    wheel({500, 700}, {0, 5});
    EXPECT_FLOAT_EQ(v.scroll->ScrollOffset().y, 0);
    wheel({500, 700}, {0, -100});
    EXPECT_FLOAT_EQ(v.scroll->ScrollOffset().y, 2000);
    // A sideways wheel moves a list that only scrolls up and down.
    wheel({500, 700}, {1, 0});
    // A positive sideways notch means onwards, and the list is already at its end; -1.5 notches
    // then go back 1.5 * 120 = 180, to 1820.
    EXPECT_FLOAT_EQ(v.scroll->ScrollOffset().y, 2000);
    wheel({500, 700}, {-1.5f, 0});
    EXPECT_NEAR(v.scroll->ScrollOffset().y, 1820, 0.01f);
    // Outside the view the wheel reaches something else.
    wheel({500, 1500}, {0, -3});
    EXPECT_NEAR(v.scroll->ScrollOffset().y, 1820, 0.01f);
    engine().RunFrames(30);
    EXPECT_NEAR(v.scroll->ScrollOffset().y, 1820, 0.01f) << "a wheel step leaves no fling";
}

TEST_F(ScrollingTest, ScrollbarFollowsTheContentAndMovesIt) {
    ScrollView v = MakeScrollView(*this, Root(), MovementType::Clamped);
    v.scroll->SetInertia(false);
    Scrollbar* bar = MakeBar(Box("Bar", {1040, 200, 40, 1000}));
    v.scroll->SetScrollbars(nullptr, bar);
    engine().RunFrame();
    // Once linked, the bar's size is the view's share of the content, 1000 / 3000, in place of the
    // 0.2 that MakeBar set.
    EXPECT_NEAR(bar->Size(), 1000.0f / 3000, 1e-4f);
    Drag({500, 1100}, {500, 100});
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    // The link works the other way too, and at once: the offset is checked without running a
    // frame.
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(v.scroll->ScrollOffset().y, 2000);
}

TEST_F(ScrollingTest, DraggingAcrossAButtonScrollsWithoutClickingIt) {
    ScrollView v = MakeScrollView(*this, Root(), MovementType::Clamped);
    // The content starts at y 200, so the row lies at y 500 to 700 on the canvas and the press at
    // 600 is on it.
    Node* row = Box("Row", {0, 300, 1080, 200}, v.content);
    row->AddComponent<Shape>();
    int clicks = 0;
    row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    engine().RunFrame();
    // The row travels up with the content, so the finger may still be over it at release; the drag
    // itself must cancel the click.
    Drag({500, 600}, {500, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(v.scroll->ScrollOffset().y, 0);
    v.scroll->SetScrollOffset({0, 0});
    Tap({500, 600});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform::testing
