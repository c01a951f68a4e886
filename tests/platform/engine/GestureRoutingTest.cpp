// The wheel, fingers and pinches on the headless host, injected as a phone's or a desktop's host
// would send them: they reach components like the other pointer events, bubble to the nearest
// handler and stop at whatever raycast target covers the point.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace platform::testing {
namespace {

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string At(Vec2 point) {
    return "@" + Number(point.x) + "," + Number(point.y);
}

struct Target : Component {
    bool IsRaycastTarget() const override { return true; }
};

// Handles the wheel and pinches (a zooming board, a scrolling list).
struct Gestures : Component {
    Gestures(Journal* j, std::string tag) : j(j), tag(std::move(tag)) {}
    void OnScroll(PointerEventData& e) override {
        j->Add(tag + ".scroll" + Number(e.scrollDelta.x) + "," + Number(e.scrollDelta.y) +
               At(e.position));
    }
    void OnPinch(PointerEventData& e) override {
        j->Add(tag + ".pinch" + Number(e.pinchScale) + At(e.position));
    }
    Journal* j;
    std::string tag;
};

// Handles presses, drags and hovering, by pointer id.
struct Fingers : Component {
    explicit Fingers(Journal* j) : j(j) {}
    void OnPointerEnter(PointerEventData& e) override { Add("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Add("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void Add(const std::string& what, const PointerEventData& e) {
        j->Add(what + std::to_string(e.pointerId));
    }
    Journal* j;
};

// Screen (wheel and pinch handler) holding a full-canvas Board (a raycast target that handles
// presses only) and, on top of its top-left quarter, Zoom (a handler of its own) around Cell.
class GestureRoutingTest : public ::testing::Test {
  protected:
    GestureRoutingTest() {
        EngineOptions options;
        options.inMemoryStore = true;
        engine_ = CreateHeadlessEngine(options);
        Node* screen = PlaceBox(engine_->Root(), "Screen", {0, 0, 1080, 1920});
        screen->AddComponent<Gestures>(&j_, "screen");
        Node* board = PlaceBox(screen, "Board", {0, 0, 1080, 1920});
        board->AddComponent<Target>();
        board->AddComponent<Fingers>(&j_);
        Node* zoom = PlaceBox(screen, "Zoom", {0, 0, 540, 960});
        zoom->AddComponent<Gestures>(&j_, "zoom");
        PlaceBox(zoom, "Cell", {0, 0, 540, 960})->AddComponent<Target>();
        engine_->RunFrame();
    }

    void Push(HostEvent event) { engine_->GetHost().PushEvent(event); }
    Vec2 Pixel(Vec2 canvas) const { return engine_->GetInput().CanvasToScreen(canvas); }
    void Wheel(Vec2 canvas, Vec2 notches) {
        HostEvent e;
        e.type = HostEventType::Wheel;
        e.pixel = Pixel(canvas);
        e.wheel = notches;
        Push(e);
    }
    void Pinch(Vec2 canvas, float scale) {
        HostEvent e;
        e.type = HostEventType::Pinch;
        e.touch = true;
        e.pixel = Pixel(canvas);
        e.scale = scale;
        Push(e);
    }
    void Finger(HostEventType type, int id, Vec2 canvas) {
        HostEvent e;
        e.type = type;
        e.pointerId = id;
        e.touch = true;
        e.pixel = Pixel(canvas);
        Push(e);
    }
    // What the frame's events reached.
    std::string Frame() {
        j_.lines.clear();
        engine_->RunFrame();
        return j_.Joined();
    }

    Journal j_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(GestureRoutingTest, WheelAndPinchBubbleToTheNearestHandlerAndACoveringTargetBlocksThem) {
    struct Case {
        const char* where;
        Vec2 point;
        const char* uncovered;  // what the events reach before the dialog opens
        const char* covered;    // and while it covers the lower half
    } cases[] = {
        {"board, bubbling to the screen",
         {800, 1500},
         "screen.scroll0,-2@800,1500 screen.pinch1.5@800,1500",
         ""},
        {"cell, bubbling to the nearer zoom only",
         {200, 300},
         "zoom.scroll0,-2@200,300 zoom.pinch1.5@200,300",
         "zoom.scroll0,-2@200,300 zoom.pinch1.5@200,300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Wheel(c.point, {0, -2});
        Pinch(c.point, 1.5f);
        EXPECT_EQ(Frame(), c.uncovered);
    }
    // A dialog's blocker over the lower half, on top of the screen like any dialog.
    PlaceBox(engine_->Root(), "Dialog", {0, 960, 1080, 960})->AddComponent<Target>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Wheel(c.point, {0, -2});
        Pinch(c.point, 1.5f);
        EXPECT_EQ(Frame(), c.covered);
    }
}

TEST_F(GestureRoutingTest, FingersArePointersAndTheFirstIsThePrimaryPointer) {
    const Input& input = engine_->GetInput();
    Finger(HostEventType::PointerDown, 0, {800, 1200});
    EXPECT_EQ(Frame(), "enter0 down0");
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerCanvasPosition(), (Vec2{800, 1200}));

    Finger(HostEventType::PointerDown, 1, {700, 1500});
    EXPECT_EQ(Frame(), "enter1 down1");
    EXPECT_FALSE(input.PointerPressedThisFrame());  // a second finger is not the primary one
    EXPECT_EQ(input.PointerCanvasPosition(), (Vec2{800, 1200}));

    Finger(HostEventType::PointerMove, 1, {700, 1600});
    Finger(HostEventType::PointerMove, 1, {700, 1700});
    Pinch({750, 1450}, 0.8f);  // belongs to no press: both go on
    EXPECT_EQ(Frame(), "drag1 drag1 screen.pinch0.8@750,1450");
    EXPECT_TRUE(input.PointerHeld());

    Finger(HostEventType::PointerUp, 1, {700, 1700});
    EXPECT_EQ(Frame(), "up1 click1 exit1");
    EXPECT_TRUE(input.PointerHeld());

    // Unlike the mouse, a lifted finger hovers nothing.
    Finger(HostEventType::PointerUp, 0, {800, 1200});
    EXPECT_EQ(Frame(), "up0 click0 exit0");
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    HostEvent mouse;
    mouse.pixel = Pixel({800, 1200});
    for (HostEventType type : {HostEventType::PointerDown, HostEventType::PointerUp}) {
        mouse.type = type;
        Push(mouse);
    }
    EXPECT_EQ(Frame(), "enter0 down0 up0 click0");
}

TEST_F(GestureRoutingTest, APinchOfNoSpreadFromAHostIsDropped) {
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::infinity()}) {
        Pinch({800, 1500}, scale);
    }
    EXPECT_EQ(Frame(), "");
}

}  // namespace
}  // namespace platform::testing
