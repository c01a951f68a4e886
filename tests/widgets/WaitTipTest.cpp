// The waiting indicator: nested shows and hides, taps swallowed while it is up, and a ring
// that keeps turning while the game clock stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TipLayerFixture.h"
#include "platform/engine/Automation.h"
#include "widgets/WaitTip.h"

namespace widgets {
namespace {

class WaitTipTest : public testing::TipLayerTest {};

TEST_F(WaitTipTest, ShowsAndHidesNestAndAStrayHideIsIgnored) {
    // Each step: the call, then whether the indicator is up and how many shows are open.
    struct Step {
        bool show;
        bool shown;
        int depth;
    };
    const std::vector<Step> steps = {
        {false, false, 0},  // a Hide before any Show
        {true, true, 1},   {true, true, 2},   {false, true, 1},
        {false, false, 0}, {false, false, 0},  // one Hide too many
        {true, true, 1},   {false, false, 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i].show ? WaitTip::Show() : WaitTip::Hide();
        engine_->RunFrame();
        EXPECT_EQ(WaitTip::IsShown(), steps[i].shown);
        EXPECT_EQ(WaitTip::Depth(), steps[i].depth);
        if (WaitTip::Ins() != nullptr) {
            EXPECT_EQ(WaitTip::Ins()->GetNode()->ActiveInHierarchy(), steps[i].shown);
        }
    }
    EXPECT_EQ(tipLayer_->GetComponent<foundation::ModTip>()->SpawnedCount(WaitTip::kTemplate), 1);
}

TEST_F(WaitTipTest, SwallowsTapsWhileShown) {
    platform::Automation bot(*engine_);
    WaitTip::Show();
    engine_->RunFrame();
    for (platform::Vec2 at :
         {platform::Vec2{540, 960}, platform::Vec2{60, 60}, platform::Vec2{1000, 1850}}) {
        bot.TapAt(at);
    }
    EXPECT_EQ(clicks_, 0);
    WaitTip::Hide();
    engine_->RunFrame();
    bot.TapAt({540, 960});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WaitTipTest, RingTurnsOnRealTimeAndStopsWhenHidden) {
    engine_->GetTime().timeScale = 0;
    WaitTip::Show();
    engine_->RunFrame();
    platform::Node* ring = WaitTip::Ins()->GetNode()->Find("Card/Ring");
    ASSERT_NE(ring, nullptr);
    const float start = ring->Rotation();
    Seconds(0.25);
    const float quarter = ring->Rotation();
    EXPECT_GT(quarter - start, 45);
    EXPECT_LT(quarter - start, 135);
    Seconds(1.0);  // a whole turn later it is back near the same angle, still turning
    EXPECT_NEAR(ring->Rotation(), quarter, 12);

    WaitTip::Hide();
    engine_->RunFrame();
    const float stopped = ring->Rotation();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ring->Rotation(), stopped);
    engine_->GetTime().timeScale = 1;
}

TEST_F(WaitTipTest, WithoutATipLayerShowAndHideDoNothing) {
    tipLayer_->Destroy();
    engine_->RunFrame();
    WaitTip::Show();
    EXPECT_FALSE(WaitTip::IsShown());
    EXPECT_TRUE(capture_.Contains("no tip layer"));
    WaitTip::Hide();
    EXPECT_EQ(WaitTip::Depth(), 0);
    platform::Automation(*engine_).TapAt({540, 960});
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace widgets
