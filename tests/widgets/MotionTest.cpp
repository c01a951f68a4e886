// Idle motion: which clock each widget runs on, and the directions and sizes they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "WidgetEngineFixture.h"
#include "foundation/util/Random.h"
#include "widgets/motion/Drift.h"
#include "widgets/motion/Pulse.h"
#include "widgets/motion/Spin.h"

namespace widgets {
namespace {

using platform::Node;
using platform::Vec2;

// Runs the idle motion widgets on plain boxes and compares where the boxes are, how they are
// turned and how large they are before and after a stretch of virtual time. Starting values are
// read after a first frame, so that what a widget does on starting is not taken for motion.
// Widgets that draw random values are made many times from a fixed seed, and the checks are on the
// bounds and the spread of the results, not on single values.
class MotionTest : public testing::WidgetEngineTest {};

// Where a node is and how it is turned and sized: what idle motion changes.
struct Pose {
    Vec2 position;
    float rotation;
    Vec2 scale;
    // Compares floats exactly, with no tolerance: a widget on a stopped clock may not creep by
    // even a rounding step, and a difference in one member is enough to count as motion.
    bool operator==(const Pose&) const = default;
};

Pose PoseOf(const Node* node) {
    return {node->Position(), node->Rotation(), node->LocalScale()};
}

TEST_F(MotionTest, WidgetsOnGameTimeStandStillAtTimeScaleZeroAndRealTimeOnesGoOn) {
    struct Case {
        std::string name;
        std::function<void(Node*)> attach;
        bool realTime;
    };
    const std::vector<Case> cases = {
        {"AutoRotate", [](Node* n) { n->AddComponent<AutoRotate>()->speed = 90; }, false},
        {"Rotate on game time", [](Node* n) { n->AddComponent<Rotate>()->eulerAngle = 90; }, false},
        {"Rotate on real time",
         [](Node* n) {
             auto* rotate = n->AddComponent<Rotate>();
             rotate->eulerAngle = 90;
             // This timeScale is a switch on the widget, not the engine's clock factor: turned
             // off, the widget ignores the factor and runs on real time.
             rotate->timeScale = false;
         },
         true},
        {"Move",
         [](Node* n) {
             n->AddComponent<Move>()->speed = {30, 0};
         },
         false},
        {"AutoTranslate",
         [](Node* n) {
             auto* drift = n->AddComponent<AutoTranslate>();
             // Without a range the drift takes the direction set here instead of drawing one at
             // random, so the case moves the same way each run.
             drift->isRange = false;
             drift->direction = {0, 1};
             drift->speed = 30;
         },
         false},
        {"AutoScale2", [](Node* n) { n->AddComponent<AutoScale2>()->speed = 0.3f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = HiddenBox(c.name, {500, 900, 80, 80});
        c.attach(node);
        node->SetActive(true);
        engine_->RunFrames(2);
        const Pose running = PoseOf(node);
        // Half a second at 90 degrees a second is a turn of 45, well short of a full circle that
        // would bring the pose back to where it was.
        Seconds(0.5);
        EXPECT_FALSE(PoseOf(node) == running) << "it does not move at all";

        engine_->GetTime().timeScale = 0;
        engine_->RunFrame();
        const Pose paused = PoseOf(node);
        Seconds(0.5);
        // One check for both kinds: a widget on game time must have kept its pose, and one on real
        // time must have left it.
        EXPECT_EQ(PoseOf(node) == paused, !c.realTime);
        engine_->GetTime().timeScale = 1;
        node->Destroy();
        engine_->RunFrame();
    }
}

// Turning clockwise counts as positive, so clockwise = false gives a direction of -1 and 30
// degrees a second come to -30 after one second. Move goes along the node's own axes: turned by 90
// degrees, a speed of 60 along x shows up as 60 more in y, with x unchanged.
TEST_F(MotionTest, RotationAndMovementFollowTheirSettings) {
    Node* spinner = Box("Spinner", {0, 0, 80, 80});
    auto* spin = spinner->AddComponent<AutoRotate>();
    spin->speed = 30;
    spin->clockwise = false;
    Node* mover = Box("Mover", {500, 900, 80, 80});
    mover->SetRotation(90);  // its own x axis points down the screen
    mover->AddComponent<Move>()->speed = {60, 0};
    engine_->RunFrame();
    EXPECT_FLOAT_EQ(spin->Direction(), -1.0f);
    const float turnedFrom = spinner->Rotation();
    const Vec2 movedFrom = mover->AnchoredPosition();
    Seconds(1);
    EXPECT_NEAR(spinner->Rotation() - turnedFrom, -30, 0.01);
    EXPECT_NEAR(mover->AnchoredPosition().x, movedFrom.x, 0.01);
    EXPECT_NEAR(mover->AnchoredPosition().y - movedFrom.y, 60, 0.01);
}

TEST_F(MotionTest, AutoTranslateHeadsBetweenItsRangeOrsomewhereWhenItHasNone) {
    struct Case {
        bool isLess;
        Vec2 min, max;
        // Whether a heading fits: between the range directions (or their opposites).
        std::function<bool(Vec2)> fits;
    };
    const std::vector<Case> cases = {
        {true, {1, -1}, {1, 1}, [](Vec2 h) { return h.x > 0.7f; }},
        {false, {1, -1}, {1, 1}, [](Vec2 h) { return h.x < -0.7f; }},
        {true, {0, 0}, {0, 0}, [](Vec2) { return true; }},
    };
    foundation::Random::Seed(7);
    for (const Case& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            Node* node = Box("Drifter", {0, 0, 10, 10});
            auto* drift = node->AddComponent<AutoTranslate>();
            drift->isLess = c.isLess;
            drift->rangeMin = c.min;
            drift->rangeMax = c.max;
            engine_->RunFrame();
            const Vec2 heading = drift->Heading();
            EXPECT_NEAR(std::hypot(heading.x, heading.y), 1.0f, 1e-4f);
            EXPECT_TRUE(c.fits(heading)) << heading.x << ", " << heading.y;
            node->Destroy();
        }
    }
}

TEST_F(MotionTest, AutoScaleSizesOnceWithinItsRange) {
    foundation::Random::Seed(3);
    std::vector<float> widths;
    for (int i = 0; i < 30; ++i) {
        Node* node = Box("Star", {0, 0, 100, 50});
        auto* scale = node->AddComponent<AutoScale>();
        scale->minScale = 0.5f;
        scale->maxScale = 2.0f;
        // Three frames, to show the factor is applied once: a factor of 2 applied in each of them
        // would take the width from 100 to 800, far over the 200 allowed.
        engine_->RunFrames(3);
        const Vec2 size = node->Size();
        EXPECT_GE(size.x, 50.0f);
        EXPECT_LE(size.x, 200.0f);
        EXPECT_NEAR(size.y * 2, size.x, 1e-3f);  // both sides by the same factor
        widths.push_back(size.x);
        node->Destroy();
    }
    std::sort(widths.begin(), widths.end());
    EXPECT_GT(widths.back() - widths.front(), 50.0f);  // a spread, not one factor
}

TEST_F(MotionTest, AutoScale2TurnsAtItsTopFlipsAndTurnsBackAtItsBottom) {
    Node* heart = Box("Heart", {0, 0, 80, 80});
    auto* pulse = heart->AddComponent<AutoScale2>();
    pulse->speed = 1;
    pulse->h = 1.2f;
    pulse->l = 0.9f;
    engine_->RunFrame();
    std::vector<float> scales, turns;
    for (int frame = 0; frame < 180; ++frame) {
        engine_->RunFrame();
        scales.push_back(heart->LocalScale().x);
        turns.push_back(heart->Rotation());
    }
    const float step = pulse->speed * static_cast<float>(kFrameSeconds);
    const auto [low, high] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_GE(*high, 1.2f);
    // The scale may pass a limit by up to one frame's step before the widget turns round, so the
    // top and the bottom are each allowed one step more.
    EXPECT_LE(*high, 1.2f + step + 1e-4f);
    EXPECT_LE(*low, 0.9f);
    EXPECT_GE(*low, 0.9f - step - 1e-4f);
    // The second at the top, when the scale holds.
    int longestHold = 0;
    for (size_t i = 1, run = 0; i < scales.size(); ++i) {
        // Counts neighbouring frames with exactly the same scale, so a hold of n frames gives n -
        // 1. A frame that moves sets the count back to 0.
        run = scales[i] == scales[i - 1] ? run + 1 : 0;
        longestHold = std::max(longestHold, static_cast<int>(run));
    }
    EXPECT_GE(longestHold, 55);
    EXPECT_LE(longestHold, 62);
    EXPECT_TRUE(std::any_of(turns.begin(), turns.end(),
                            [](float r) { return std::fabs(std::fabs(r) - 180) < 0.5f; }));

    Node* popper = Box("Popper", {0, 0, 80, 80});
    auto* vanishing = popper->AddComponent<AutoScale2>();
    vanishing->speed = 1;
    // With ismin the widget skips the hold and the flip at the top. A heart that was holding there
    // would still be at full size after these 14 frames, and its rotation would not be 0.
    vanishing->ismin = true;
    engine_->RunFrames(14);
    EXPECT_LT(popper->LocalScale().x, 0.5f);  // it reached the top and starts from nothing
    EXPECT_FLOAT_EQ(popper->Rotation(), 0);
}

}  // namespace
}  // namespace widgets
