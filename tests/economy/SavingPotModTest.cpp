// The saving pot: additions up to the maximum and the notifications they give, the button's
// content and wobble from the minimum on, emptying, and the pot kept across runs.
#include "economy/pot/SavingPotMod.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EconomyScene.h"
#include "economy/MiscConfig.h"
#include "economy/pot/SavingPotBtn.h"
#include "foundation/prefs/JsonRecords.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace economy {
namespace {

// Each test drives a real SavingPotMod in an engine of its own and watches it from two sides:
// through the fixture's listeners, which record what the pot tells, and through a button built
// from nodes, whose label and rotation are read back. Run comes first, since it makes the engine
// that Button adds its node to. A second Run destroys that engine, so modules, nodes and buttons
// from the earlier run must not be used after it. The recorded states and counts are not reset by
// Run; a test clears them itself where it needs a fresh start.
class SavingPotModTest : public ::testing::Test {
  protected:
    SavingPotModTest() { log.SetEcho(false); }
    ~SavingPotModTest() override {
        // The engine goes before its folder, because ending a run saves into that folder.
        engine.reset();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }

    // A run on the test's data folder with the pot loaded and the tuning values given (the
    // earlier run ends and saves).
    SavingPotMod& Run(int min = 100, int max = 1000) {
        // The earlier run has to end before the new one is made: its save must be written by the
        // time the new module loads.
        engine.reset();
        // Made once per test, so that a second Run finds what the first one saved.
        if (dataDir.empty()) dataDir = testing::FreshDataFolder("pot");
        engine = testing::MakeEngine(dataDir.string());
        MiscConfig::LoadFromText(R"([{"Key":"MinSavingPot","Value":)" + std::to_string(min) +
                                 R"(},{"Key":"MaxSavingPot","Value":)" + std::to_string(max) +
                                 "}]");
        SavingPotMod* pot = testing::AddModule<SavingPotMod>(*engine);
        engine->RunFrame();
        // The listeners join after the first frame, so whatever the pot tells while loading is not
        // recorded.
        pot->OnStateChange += foundation::Delegate<bool>(this, &SavingPotModTest::HearState);
        pot->OnMoneyChange += foundation::Delegate<>(this, &SavingPotModTest::HearMoney);
        return *pot;
    }

    // The menu's button: a node with the content label.
    SavingPotBtn* Button() {
        platform::Node* node = engine->Root()->CreateChild("Pot");
        platform::Node* label = node->CreateChild("Money");
        label->AddComponent<platform::Text>();
        auto* button = node->AddComponent<SavingPotBtn>();
        // Assigned before the frame below, so the button has its label when that frame runs.
        button->moneyText = label->GetComponent<platform::Text>();
        engine->RunFrame();
        return button;
    }
    std::string Shown(SavingPotBtn* button) { return button->moneyText->GetText(); }

    void HearState(bool canCollect) { states.push_back(canCollect); }
    void HearMoney() { ++moneyChanges; }

    // Every state told, in order, so a comparison with a whole vector checks the values and the
    // number of calls at once.
    std::vector<bool> states;
    int moneyChanges = 0;
    platform::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(SavingPotModTest, ReachingTheMinimumStartsTheWobbleAndAFullPotIgnoresMore) {
    SavingPotMod& pot = Run(100, 1000);
    SavingPotBtn* button = Button();
    // 5 short of the minimum, so the later AddMoney(5) lands exactly on 100 and shows that the
    // minimum itself is enough to collect.
    pot.SavedMoney = 95;
    pot.AddMoney(0);  // the button shows what was set
    EXPECT_EQ(Shown(button), "95");
    EXPECT_FALSE(button->Wobbling());
    states.clear();

    pot.AddMoney(5);
    EXPECT_EQ(pot.SavedMoney, 100);
    EXPECT_EQ(states, std::vector<bool>{true}) << "told once, on reaching the minimum";
    EXPECT_EQ(Shown(button), "100");
    EXPECT_TRUE(button->Wobbling());
    // The turn develops over frames; right after the addition the angle could still be zero.
    engine->RunFrames(6);
    EXPECT_NE(button->GetNode()->Rotation(), 0.0f) << "the button really turns";

    pot.AddMoney(5);
    EXPECT_EQ(states, std::vector<bool>{true}) << "already above: no second state change";

    // 997 + 5 would be 1002, so the pot takes 3 of the 5 and the other 2 are lost.
    pot.SavedMoney = 997;
    pot.AddMoney(5);
    EXPECT_EQ(pot.SavedMoney, 1000) << "3 below the maximum: filled exactly to it";
    // Read after the addition that filled the pot, which may itself tell listeners, so that just
    // the next call is measured.
    const int told = moneyChanges;
    pot.AddMoney(5);
    EXPECT_EQ(pot.SavedMoney, 1000);
    EXPECT_EQ(moneyChanges, told) << "a full pot changes nothing and tells nobody";
}

TEST_F(SavingPotModTest, EmptyingTellsTheAmountThenStopsTheWobble) {
    SavingPotMod& pot = Run(100, 1000);
    SavingPotBtn* button = Button();
    pot.AddMoney(250);
    ASSERT_TRUE(button->Wobbling());
    // Lets the button turn first; otherwise the final check for a rotation of 0 could pass without
    // anything being put back.
    engine->RunFrames(6);
    states.clear();

    // No pot holds -1, so a callback that is not called before ResetMoney returns fails the checks
    // below.
    int taken = -1;
    int heldWhenTold = -1;
    pot.ResetMoney([&](int amount) {
        taken = amount;
        heldWhenTold = pot.SavedMoney;
    });
    EXPECT_EQ(taken, 250);
    EXPECT_EQ(heldWhenTold, 250) << "told before the pot is emptied";
    EXPECT_EQ(pot.SavedMoney, 0);
    EXPECT_EQ(states, std::vector<bool>{false});
    EXPECT_EQ(Shown(button), "0");
    EXPECT_FALSE(button->Wobbling());
    EXPECT_EQ(button->GetNode()->Rotation(), 0.0f) << "put back upright";
}

TEST_F(SavingPotModTest, PotAndVideoCountLastAcrossRunsAndADamagedSaveIsClamped) {
    // A pointer, since it is moved on to the next run's module when the first one is destroyed.
    SavingPotMod* pot = &Run(100, 1000);
    pot->AddMoney(120);
    pot->AdCount = 4;
    pot = &Run(100, 1000);
    EXPECT_EQ(pot->SavedMoney, 120);
    EXPECT_EQ(pot->AdCount, 4);
    SavingPotBtn* button = Button();
    EXPECT_EQ(Shown(button), "120");
    EXPECT_TRUE(button->Wobbling()) << "a pot loaded above the minimum wobbles at once";

    // Written as a damaged or foreign save would be.
    foundation::Utils::SaveJson(SavingPotMod::kSaveKey,
                                json::JToken::Parse(R"({"SavedMoney":-40,"AdCount":-3})"));
    // Load reads the stored value again within the same run, so the button made above stays
    // connected.
    pot->Load();
    EXPECT_EQ(pot->SavedMoney, 0);
    EXPECT_EQ(pot->AdCount, 0);
    EXPECT_TRUE(log.Contains("SavingPotMod: the saved SavingPotInfo"));

    // Above the maximum (a maximum lowered since): the player's coins stay, nothing more goes in.
    foundation::Utils::SaveJson(SavingPotMod::kSaveKey,
                                json::JToken::Parse(R"({"SavedMoney":1200,"AdCount":1})"));
    pot->Load();
    EXPECT_EQ(pot->SavedMoney, 1200);
    // The room left is 1000 - 1200 = -200; an addition must neither apply that negative amount nor
    // cut the pot down to 1000.
    pot->AddMoney(5);
    EXPECT_EQ(pot->SavedMoney, 1200);

    foundation::Utils::SaveJson(SavingPotMod::kSaveKey, json::JToken::Parse(R"({})"));
    pot->Load();
    EXPECT_EQ(pot->SavedMoney, 0) << "members read with the default 0";
    // The same button wobbled at 120, so loading an emptied pot also has to reach a button that is
    // already shown.
    EXPECT_FALSE(button->Wobbling());
}

}  // namespace
}  // namespace economy
