// The message banner: one instance made on first use in the tip layer, a fade in, a hold and
// a fade out on the virtual clock, a restart for a new message, and a card that grows with
// long texts.
#include <gtest/gtest.h>

#include <string>

#include "TipLayerFixture.h"
#include "platform/engine/Automation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "widgets/CommonTip.h"

namespace widgets {
namespace {

class CommonTipTest : public testing::TipLayerTest {
  protected:
    CommonTip* Tip() { return CommonTip::Ins(); }
    float Alpha() { return Tip()->CanvasGroup->Alpha(); }
    bool Visible() { return Tip() != nullptr && Tip()->GetNode()->ActiveInHierarchy(); }
};

TEST_F(CommonTipTest, FadesInHoldsAndFadesOutOnTheClock) {
    ASSERT_EQ(CommonTip::Ins(), nullptr);
    CommonTip::Show("Not enough coins");
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(Tip()->GetNode()->Parent(), tipLayer_.Get());
    EXPECT_EQ(Tip()->Content->GetText(), "Not enough coins");
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(Alpha(), 0);

    // Elapsed seconds since the message, and the opacity expected then.
    struct Moment {
        double at;
        float low, high;
        bool visible;
    };
    const Moment timeline[] = {
        {0.1, 0.2f, 0.95f, true},   // coming in
        {0.25, 1, 1, true},         // in, held
        {1.35, 1, 1, true},         // still held (in 0.2 + hold 1.2)
        {1.7, 0.05f, 0.95f, true},  // going out
        {2.05, 0, 0, false},        // out and put away
    };
    double now = 0;
    for (const Moment& m : timeline) {
        SCOPED_TRACE(m.at);
        Seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(Visible(), m.visible);
        EXPECT_GE(Alpha(), m.low);
        EXPECT_LE(Alpha(), m.high);
    }
    EXPECT_EQ(Tip()->se, nullptr);
}

TEST_F(CommonTipTest, NewMessageRestartsTheRunWithItsTextOnTheSameBanner) {
    CommonTip::Show("first");
    Seconds(1.6);  // the first message is fading out
    ASSERT_LT(Alpha(), 1);
    CommonTip* banner = Tip();

    CommonTip::Show("second");
    EXPECT_EQ(Tip(), banner);
    EXPECT_EQ(Tip()->Content->GetText(), "second");
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // Where the first run would have ended, the new one is held fully in.
    Seconds(1.0);
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Seconds(1.1);
    EXPECT_FALSE(Visible());

    // Put away, the same banner comes back for the next message.
    CommonTip::Show("third");
    EXPECT_EQ(Tip(), banner);
    EXPECT_TRUE(Visible());
    auto* layer = tipLayer_->GetComponent<foundation::ModTip>();
    EXPECT_EQ(layer->SpawnedCount(CommonTip::kTemplate), 1);
}

TEST_F(CommonTipTest, RunsOnRealTimeWhileTheGameClockStands) {
    engine_->GetTime().timeScale = 0;
    CommonTip::Show("paused");
    Seconds(2.1);
    EXPECT_FALSE(Visible());
    engine_->GetTime().timeScale = 1;
}

TEST_F(CommonTipTest, CardGrowsForLongMessagesAndNeverTakesTaps) {
    const std::string shortText = "+50";
    const std::string longText =
        "You do not have enough coins for a hint yet. Finish lines on the board to fill the "
        "saving pot, or watch a video for fifty more coins.";
    CommonTip::Show(shortText);
    engine_->RunFrame();
    const float normal = Tip()->GetNode()->Size().y;

    CommonTip::Show(longText);
    engine_->RunFrame();
    platform::Text* content = Tip()->Content.Get();
    EXPECT_GT(Tip()->GetNode()->Size().y, normal);
    EXPECT_GE(content->GetNode()->Size().y + 0.5f, content->PreferredSize().y);
    EXPECT_GT(content->LineCount(), 1);

    CommonTip::Show(shortText);
    engine_->RunFrame();
    EXPECT_FLOAT_EQ(Tip()->GetNode()->Size().y, normal);

    // A tap where the banner is reaches what lies below it.
    Seconds(0.3);
    const platform::Vec2 centre = Tip()->GetNode()->CanvasCenter();
    platform::Automation bot(*engine_);
    bot.TapAt(centre);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(CommonTipTest, WithoutATipLayerTheTextGoesToTheLogAndANewSceneGetsANewBanner) {
    CommonTip::Show("before");
    ASSERT_NE(Tip(), nullptr);
    tipLayer_->Destroy();
    engine_->RunFrame();
    EXPECT_EQ(CommonTip::Ins(), nullptr);

    CommonTip::Show("nowhere to show this");
    EXPECT_TRUE(capture_.Contains("nowhere to show this"));
    EXPECT_EQ(CommonTip::Ins(), nullptr);

    MakeTipLayer();
    engine_->RunFrame();
    CommonTip::Show("after");
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(Tip()->GetNode()->Parent(), tipLayer_.Get());
    EXPECT_EQ(Tip()->Content->GetText(), "after");
}

}  // namespace
}  // namespace widgets
