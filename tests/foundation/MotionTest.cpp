/*
 * Checks movement over time: the smooth curve by itself, a coin flown along such a curve by a
 * timer routine, and a label counting up to a number. The coin and label tests step a headless
 * engine frame by frame, so positions and texts can be checked at known times.
 */
#include "foundation/motion/Motion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestEngine.h"
#include "foundation/motion/SmoothCurve.h"
#include "foundation/timer/Timer.h"
#include "foundation/util/NumberFormat.h"
#include "foundation/util/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

TEST(SmoothCurveTest, PassesThroughItsKeysWithFlatEnds) {
    SmoothCurve curve;
    // Added out of order on purpose: the curve has to sort its keys by time.
    curve.AddKey(0.4f, 100);
    curve.AddKey(0, 0);
    curve.AddKey(0.2f, 80);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 80);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.4f), 100);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 100);
    // Flat at the ends: the first small step barely moves.
    EXPECT_LT(curve.Evaluate(0.001f), 0.1f);
    // Straight lines between the keys would give 0.4 at 0.001 and exactly 99.9 at 0.399, so both
    // limits hold only for a curve that flattens at its ends.
    EXPECT_GT(curve.Evaluate(0.399f), 99.9f);
    // Between the keys it does not jump.
    float previous = curve.Evaluate(0);
    for (float t = 0.01f; t <= 0.4f; t += 0.01f) {
        float now = curve.Evaluate(t);
        EXPECT_LT(std::fabs(now - previous), 10.0f);
        previous = now;
    }
}

class MotionTest : public ::testing::Test {
  protected:
    std::unique_ptr<platform::Engine> engine = testing::MakeEngine();
};

TEST_F(MotionTest, TheCoinFliesToItsTargetAndIsDestroyedThere) {
    Random::Seed(3);
    platform::Node* coin = engine->Root()->CreateChild("coin");
    coin->SetPosition({100, 1000});
    // Tells whether the coin still exists; the raw pointer cannot be used for that once the flight
    // ends.
    platform::Ref<platform::Node> ref = coin;
    const platform::Vec2 target{900, 200};
    // speed 1: t reaches 0.4 after 0.4 s (24 frames).
    Timer::StartRoutineByThis(Utils::MoveToTarget(coin, target, 1.0f));
    std::vector<platform::Vec2> path;
    for (int frame = 0; frame < 23 && ref; ++frame) {
        engine->RunFrame();
        if (ref) path.push_back(ref->Position());
    }
    ASSERT_TRUE(ref) << "still flying before t reaches 0.4";
    EXPECT_NEAR(path.back().x, target.x, 20);  // t = 0.383, the curve is near its end
    EXPECT_NEAR(path.back().y, target.y, 20);
    // Half-way in time (t = 0.2) it is at the bent middle key, within the bend's range.
    const platform::Vec2 middle = path[11];
    EXPECT_NEAR(middle.x, 100, 25.5);
    EXPECT_NEAR(middle.y, 1000, 15.5);
    // Makes 26 frames in all, past the 24 the flight takes.
    engine->RunFrames(3);
    EXPECT_FALSE(ref);
}

TEST_F(MotionTest, TheCoinStandsStillWhileGameTimeIsStopped) {
    platform::Node* coin = engine->Root()->CreateChild("coin");
    coin->SetPosition({0, 0});
    platform::Ref<platform::Node> ref = coin;
    Timer::StartRoutineByThis(Utils::MoveToTarget(coin, {500, 500}, 1.0f));
    engine->GetTime().timeScale = 0;
    // Two seconds of frames, five times the length of the flight.
    engine->RunFrames(120);
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(ref->Position().x, 0);
}

TEST_F(MotionTest, GradientNumberCountsFromTheLabelsNumber) {
    auto* label = engine->Root()->CreateChild("label")->AddComponent<platform::Text>();
    label->SetText("100");
    // The -1 makes the count start from the label's own 100 instead of a given number.
    Utils::GradientNumber(label, -1, 2000, 1.0f);
    engine->RunFrames(30);
    std::int64_t middle = std::stoll(label->GetText());
    EXPECT_GT(middle, 100);
    EXPECT_LT(middle, 2000);
    // 70 frames in all, past the 60 of the one-second count, so the label must rest on the exact
    // target.
    engine->RunFrames(40);
    EXPECT_EQ(label->GetText(), "2000");

    label->SetText("not a number");
    Utils::GradientNumber(label, -1, 1234, 0.5f,
                          [](std::int64_t v) { return Utils::FormatBigInt(v); });
    engine->RunFrames(1);
    EXPECT_NE(label->GetText(), "not a number") << "counts from 0";
    engine->RunFrames(60);
    EXPECT_EQ(label->GetText(), "1.23a");
}

}  // namespace
}  // namespace foundation
