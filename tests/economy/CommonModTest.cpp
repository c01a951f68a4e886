// The item module: the coins a player holds, kept across runs, spent only when there are
// enough, and a damaged stored record that neither stops the game nor is lost.
#include "economy/CommonMod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../records/PinnedClock.h"
#include "EconomyScene.h"
#include "economy/ItemAmount.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/JsonRecords.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "records/DateTime.h"
#include "records/PlayerRecords.h"
#include "widgets/CommonTip.h"
#include "widgets/WidgetComponents.h"

namespace economy {
namespace {

// Drives the item module through whole engine lifetimes and checks its balance, its stored text,
// its listeners and its log lines. The first fixture keeps one data folder per test and replaces
// the engine on it, so whatever one run writes at its end is what the next one loads. The second
// fixture needs no folder: it adds a tip layer and a target node and steps frames to watch the
// coins fly. The instant below pins the clock, which lets a test work out the dated backup key in
// advance.
constexpr std::int64_t kNow = 1709800245;

// Members are destroyed in reverse order, so the log capture and the pinned clock outlive the
// engine, whose end still saves.
class CommonModTest : public ::testing::Test {
  protected:
    CommonModTest() { log.SetEcho(false); }
    ~CommonModTest() override {
        // The engine goes first because its end writes into the folder; removing the folder before
        // that would let the save run against a missing directory.
        engine.reset();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }

    // A run on the test's data folder with the module loaded.
    CommonMod& Run() {
        // Ending the old engine before making the new one puts its save on disk in time to be
        // loaded. It also destroys the old module, so a reference from an earlier Run must not be
        // used after this.
        engine.reset();
        // The folder is made once per test and then reused; a fresh one on each call would lose
        // the record between runs.
        if (dataDir.empty()) dataDir = testing::FreshDataFolder("coins");
        engine = testing::MakeEngine(dataDir.string());
        CommonMod* items = testing::AddModule<CommonMod>(*engine);
        // The module loads in this frame, so without it the caller would see a module that has not
        // read its record yet.
        engine->RunFrame();
        return *items;
    }

    // Writes the stored record in a run without the module, which would save over it at its end.
    void StoreRecord(const char* text) {
        // Any earlier run saves here, before the text is written; the other way round, that save
        // would replace the text under test.
        engine.reset();
        if (dataDir.empty()) dataDir = testing::FreshDataFolder("coins");
        engine = testing::MakeEngine(dataDir.string());
        foundation::EncryptedPrefs::SetString(CommonMod::kSaveKey, text);
    }

    // The record as stored in the encrypted preferences now.
    std::optional<std::string> Stored() const {
        return foundation::EncryptedPrefs::GetString(CommonMod::kSaveKey);
    }

    records::test_support::PinnedClock clock{kNow};
    platform::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(CommonModTest, CoinsPersistAcrossEngines) {
    CommonMod& first = Run();
    EXPECT_EQ(first.GetItemAmount(ItemType::Coin), CommonMod::kStartAmount);
    // Storing 1000 explicitly first means that the 880 found later must have been written after
    // the two changes: 1000 - 150 + 30.
    first.Save();
    EXPECT_EQ(Stored(), R"({"Coin":1000})");
    first.ChangeItemAmount(ItemType::Coin, -150);
    first.ChangeItemAmount(ItemType::Coin, 30);

    // The engine's end saves the modules; a second run on the same folder reads them back.
    CommonMod& second = Run();
    EXPECT_EQ(second.GetItemAmount(ItemType::Coin), 880);
    EXPECT_EQ(Stored(), R"({"Coin":880})");
    // NowAmount gives what the player holds, not the 20 in the struct; ConsumeThis then takes
    // those 20, leaving 860.
    EXPECT_EQ((ItemAmount{ItemType::Coin, 20}.NowAmount()), 880);
    ItemAmount{ItemType::Coin, 20}.ConsumeThis();
    EXPECT_EQ(second.GetItemAmount(ItemType::Coin), 860);
}

TEST_F(CommonModTest, SpendingMoreThanHeldIsRefusedAndAmountsStayAtOrAboveZero) {
    struct Case {
        int held;
        int price;
        bool enough;
        int after;
    };
    // The first two rows sit on either side of the limit: 99 cannot pay 100, while exactly 100 can
    // and leaves 0.
    const Case cases[] = {
        {99, 100, false, 99},
        {100, 100, true, 0},
        {1000, 50, true, 950},
        {0, 1, false, 0},
    };
    CommonMod& items = Run();
    int changes = 0;
    // Kept in a variable because the same callable is handed to RemoveItemChange further down.
    const auto counter = CommonMod::ItemChange::FromCallable([&changes] { ++changes; });
    items.AddItemChange(ItemType::Coin, counter);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " held, " + std::to_string(c.price) + " asked");
        // The balance is set by its difference, as in 99 - 1000 = -901 for the first row. This
        // notifies the listener too, so the counter and the log are cleared only afterwards.
        items.ChangeItemAmount(ItemType::Coin, c.held - items.GetItemAmount(ItemType::Coin));
        changes = 0;
        log.Clear();
        // Starts empty so that a callback that never ran can be told from one that answered false.
        std::optional<bool> answer;
        items.ConsumeCoin(c.price, [&answer](bool enough) { answer = enough; });
        ASSERT_TRUE(answer) << "the answer comes before ConsumeCoin returns";
        EXPECT_EQ(*answer, c.enough);
        EXPECT_EQ(items.GetItemAmount(ItemType::Coin), c.after);
        // A refusal leaves the balance alone and notifies nobody; a purchase notifies once.
        EXPECT_EQ(changes, c.enough ? 1 : 0);
        // The refusal says so on the banner (here, with no tip layer, in the log).
        EXPECT_EQ(log.Contains("GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK"), !c.enough);
    }

    items.ChangeItemAmount(ItemType::Coin, 1000 - items.GetItemAmount(ItemType::Coin));
    changes = 0;
    // 1000 - 5000 stops at 0 instead of going negative. This call and the next make the two
    // notifications counted below.
    items.ChangeItemAmount(ItemType::Coin, -5000);
    EXPECT_EQ(items.GetItemAmount(ItemType::Coin), 0);
    items.ChangeItemAmount(ItemType::Coin, -1);  // no change, listeners told all the same
    EXPECT_EQ(changes, 2);

    // Once removed, the listener stays at 2 although the next call raises the balance from 0 to
    // 50.
    items.RemoveItemChange(ItemType::Coin, counter);
    items.GetCoin(50);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(items.GetItemAmount(ItemType::Coin), 50);
    EXPECT_TRUE(log.Contains("UI_Get_Coins"));
}

TEST_F(CommonModTest, DamagedRecordIsLoggedKeptAsideAndReadAsTheStartAmount) {
    struct Case {
        const char* stored;
        const char* reason;
    };
    // One row for each way of being unreadable: cut-off text, the wrong root type, a member that
    // is text or null, and a number below zero.
    const Case cases[] = {
        {R"({"Coin":)", "it is not JSON"},
        {"[640]", "it is not a JSON object"},
        {R"({"Coin":"lots"})", "\"Coin\" is not a whole number"},
        {R"({"Coin":null})", "\"Coin\" is not a whole number"},
        {R"({"Coin":-20})", "\"Coin\" is negative"},
    };
    // The key depends on the current time, and the pinned clock makes it equal to the one the
    // module builds while loading. It is also the same for each row, so each backup replaces the
    // one before.
    const std::string aside =
        records::PlayerRecords::BackupKey(CommonMod::kSaveKey, records::DateTime::Now());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreRecord(c.stored);
        log.Clear();
        // The engine that wrote the text has no item module, so ending it here leaves the damaged
        // text in place to be loaded.
        CommonMod& items = Run();
        EXPECT_EQ(items.GetItemAmount(ItemType::Coin), CommonMod::kStartAmount);
        EXPECT_TRUE(log.Contains(std::string("CommonInfo cannot be read (") + c.reason))
            << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_TRUE(log.Contains(aside));
        EXPECT_EQ(foundation::EncryptedPrefs::GetString(aside), c.stored);
        EXPECT_EQ(Stored(), c.stored) << "the record stays as it was until the next save";
    }

    // A readable record, even one of an older or newer shape, is the player's and no damage.
    struct Readable {
        const char* stored;
        int amount;
    };
    // A missing member gives the start amount, digits in quotes count as a number (unlike "lots"
    // above), and an unknown member is ignored.
    const Readable readable[] = {
        {"{}", 1000}, {R"({"Coin":"250"})", 250}, {R"({"Coin":7,"Gem":3})", 7}};
    for (const Readable& r : readable) {
        SCOPED_TRACE(r.stored);
        StoreRecord(r.stored);
        log.Clear();
        EXPECT_EQ(Run().GetItemAmount(ItemType::Coin), r.amount);
        EXPECT_FALSE(log.Contains("cannot be read"));
    }
}

// The coin flight needs only the tip layer and the counter it flies to.
class CoinFlightTest : public ::testing::Test {
  protected:
    CoinFlightTest() {
        log.SetEcho(false);
        // An empty folder name selects the in-memory store, so nothing needs removing afterwards
        // and the balance starts at 1000.
        engine = testing::MakeEngine("", kFrameSeconds);
        platform::RegisterWidgets(engine->Components());
        widgets::RegisterWidgetComponents(engine->Components());
        tips = engine->Root()->CreateChild("Tips");
        tips->SetRectTransform(platform::RectTransform::Stretch());
        tips->AddComponent<platform::Canvas>()->SetSortingOrder(10000);
        tips->AddComponent<foundation::ModTip>();
        counter = engine->Root()->CreateChild("Counter");
        counter->SetPosition(kCounterAt);
        items = testing::AddModule<CommonMod>(*engine);
        engine->RunFrame();
    }

    // Coins that are hidden or waiting to be destroyed can still be children of the layer, so they
    // are left out. The pointers are good only until frames run again; collect them anew after
    // each step.
    std::vector<platform::Node*> Flying() {
        std::vector<platform::Node*> coins;
        for (const auto& child : tips->Children()) {
            if (child->Name() == "Coin" && child->ActiveSelf() && !child->IsDestroyPending()) {
                coins.push_back(child.get());
            }
        }
        return coins;
    }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one: 0.9 s is 27 frames and 0.2 s is 6.
        engine->RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5));
    }

    static constexpr double kFrameSeconds = 1.0 / 30.0;
    static constexpr platform::Vec2 kCounterAt{150, 1800};

    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    platform::Node* tips = nullptr;
    platform::Node* counter = nullptr;
    CommonMod* items = nullptr;
};

TEST_F(CoinFlightTest, CoinsFlyToTheCounterAndAreGoneOnArrival) {
    // The 30 is the sum given and the 10 the number of coins drawn. The balance is 1030 before any
    // frame runs, so the credit does not wait for the flight.
    items->GetCoin(30, counter, 10);
    EXPECT_EQ(items->GetItemAmount(ItemType::Coin), 1030);
    ASSERT_NE(widgets::CommonTip::Ins(), nullptr);
    EXPECT_EQ(widgets::CommonTip::Ins()->Content->GetText(), "UI_Get_Coins");
    std::vector<platform::Node*> coins = Flying();
    ASSERT_EQ(coins.size(), 10u);
    const auto distance = [](platform::Vec2 a, platform::Vec2 b) {
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    // The first coin's distance serves as the yardstick for all ten: at 0.9 s each must be within
    // a quarter of it.
    const float start = distance(coins[0]->Position(), kCounterAt);
    // The flight lasts 0.4 of the curve's time at speed 2.5: one second of game time.
    Seconds(0.9);
    coins = Flying();
    ASSERT_EQ(coins.size(), 10u);
    for (platform::Node* coin : coins) EXPECT_LT(distance(coin->Position(), kCounterAt), start / 4);
    // This brings the total to 1.1 s, just past the one-second flight.
    Seconds(0.2);
    EXPECT_TRUE(Flying().empty());

    // Without a counter to fly to the coins are given all the same, and none fly.
    items->GetCoin(50, nullptr, 10);
    EXPECT_EQ(items->GetItemAmount(ItemType::Coin), 1080);
    EXPECT_TRUE(Flying().empty());
}

TEST(ItemAmountJson, RoundTripsAndKeepsDefaultsForMissingMembers) {
    const ItemAmount reward{ItemType::Coin, 200};
    EXPECT_EQ(reward.ToJson().ToString(), R"({"ItemId":101,"Amount":200})");
    const ItemAmount back =
        ItemAmount::FromJson(json::JToken::Parse(R"({"ItemId":101,"Amount":9})"));
    EXPECT_EQ(back.Type, ItemType::Coin);
    EXPECT_EQ(back.Amount, 9);
    // An array has no members to read, so the amount falls back to 0 and parsing does not fail.
    EXPECT_EQ(ItemAmount::FromJson(json::JToken::Parse("[]")).Amount, 0);
}

}  // namespace
}  // namespace economy
