// The main menu's coin counter as the player sees it: the coins held, counted to every change,
// and the same amount at the next start of the program.
#include <gtest/gtest.h>

#include <string>

#include "MenuRunFixture.h"
#include "economy/CommonMod.h"
#include "foundation/util/NumberText.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kCoinLabel = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/Coins/Label";

class MainMenuCoins : public e2e::MenuRun {
  protected:
    int Shown() {
        platform::Node* label = engine_->Root()->Find(kCoinLabel);
        EXPECT_NE(label, nullptr);
        if (label == nullptr) return -1;
        return foundation::NumberText::ParseInt(label->GetComponent<platform::Text>()->GetText())
            .value_or(-1);
    }
};

TEST_F(MainMenuCoins, CounterShowsTheCoinsHeldAndFollowsChanges) {
    Run();
    platform::Automation bot(*engine_);
    bot.Wait(0.6);
    ASSERT_NE(economy::CommonMod::Ins(), nullptr) << "the menu scene loads the item module";
    EXPECT_EQ(Shown(), economy::CommonMod::kStartAmount);

    economy::CommonMod::Ins()->ChangeItemAmount(economy::ItemType::Coin, -250);
    bot.Wait(0.25);
    EXPECT_GT(Shown(), 750) << "counting down, not jumping";
    EXPECT_LT(Shown(), 1000);
    bot.Wait(0.35);
    EXPECT_EQ(Shown(), 750);

    // The program's end saves the coins; the next start shows them.
    Run();
    platform::Automation again(*engine_);
    again.Wait(0.6);
    EXPECT_EQ(Shown(), 750);
}

}  // namespace
