// The strength module: points used and refilled by the wall clock, in a run and across runs,
// never above 30; a clock that runs backwards neither gives points nor stops the refill; the
// free period; and a counter that follows the points.
#include "economy/StrengthMod.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../records/PinnedClock.h"
#include "EconomyScene.h"
#include "economy/StrengthItem.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace economy {
namespace {

constexpr std::int64_t kNow = 1709800245;

class StrengthModTest : public ::testing::Test {
  protected:
    StrengthModTest() { log.SetEcho(false); }
    ~StrengthModTest() override {
        engine.reset();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }

    // A run on the test's data folder with the module loaded (the earlier run ends and saves).
    StrengthMod& Run() {
        engine.reset();
        if (dataDir.empty()) dataDir = testing::FreshDataFolder("strength");
        engine = testing::MakeEngine(dataDir.string(), kFrameSeconds);
        StrengthMod* strength = testing::AddModule<StrengthMod>(*engine);
        engine->RunFrame();
        return *strength;
    }

    // Stores the three values in a run without the module, which would save over them.
    void Store(int points, std::int64_t lastRecover, std::int64_t freeUntil = 0) {
        engine.reset();
        if (dataDir.empty()) dataDir = testing::FreshDataFolder("strength");
        engine = testing::MakeEngine(dataDir.string(), kFrameSeconds);
        foundation::EncryptedPrefs::SetInt(StrengthMod::CurrentStrength, points);
        foundation::EncryptedPrefs::SetLong(StrengthMod::LastRecoverTime, lastRecover);
        foundation::EncryptedPrefs::SetLong(StrengthMod::FreeStrengthTime, freeUntil);
    }

    // Real seconds of frames: the refill loop looks once a second.
    void Seconds(double seconds) {
        engine->RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5));
    }

    // Uses points and answers whether the module said enough.
    static bool Use(StrengthMod& strength, int count) {
        std::optional<bool> answer;
        strength.UseStrength([&answer](bool enough) { answer = enough; }, count);
        EXPECT_TRUE(answer) << "the answer comes before UseStrength returns";
        return answer.value_or(false);
    }

    static constexpr double kFrameSeconds = 0.1;

    records::test_support::PinnedClock clock{kNow};
    platform::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(StrengthModTest, NewPlayerIsFullTheFirstLevelStartsTheCountdownAndAPointComesEvery180s) {
    StrengthMod& strength = Run();
    EXPECT_EQ(strength.Strength(), StrengthMod::MaxStrength);
    EXPECT_TRUE(strength.IsFull());
    EXPECT_FALSE(strength.InRecover()) << "no refill runs while full";

    clock.Advance(5000);  // time while full is not banked
    ASSERT_TRUE(Use(strength, StrengthMod::LevelStrengthCost));
    EXPECT_EQ(strength.Strength(), 25);
    EXPECT_EQ(strength.LastRecover(), kNow + 5000);
    EXPECT_TRUE(strength.InRecover());

    clock.Advance(179);
    Seconds(2);
    EXPECT_EQ(strength.Strength(), 25);
    clock.Advance(1);
    Seconds(1.1);
    EXPECT_EQ(strength.Strength(), 26);
    EXPECT_EQ(strength.PassTime(), 0);

    // A second level while the countdown runs does not restart it.
    clock.Advance(60);
    Seconds(1.1);
    ASSERT_TRUE(Use(strength, StrengthMod::LevelStrengthCost));
    EXPECT_EQ(strength.Strength(), 21);
    EXPECT_EQ(strength.PassTime(), 60);

    // Too few points: refused, nothing taken.
    ASSERT_TRUE(Use(strength, 17));
    EXPECT_EQ(strength.Strength(), 4);
    EXPECT_FALSE(Use(strength, StrengthMod::LevelStrengthCost));
    EXPECT_EQ(strength.Strength(), 4);
    EXPECT_FALSE(strength.IsZero());
    ASSERT_TRUE(Use(strength, 4));
    EXPECT_TRUE(strength.IsZero());
}

TEST_F(StrengthModTest, TimeAwayRefillsAtTheNextStartNeverAbove30AndTheRemainderCarriesOver) {
    struct Case {
        int left;              // points when the game closed
        std::int64_t away;     // seconds until it starts again
        int points;            // at the next start
        std::int64_t counted;  // seconds into the next point
    };
    const Case cases[] = {
        {10, 1000, 15, 100},         // 5 x 180 s
        {10, 3600, 30, 0},           // 20 points, capped
        {29, 179, 29, 179},          // not yet
        {25, 900, 30, 0},            // exactly full
        {0, 5399, 29, 179},          // a second short of full
        {12, 4'000'000'000, 30, 0},  // decades away: no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " points, " + std::to_string(c.away) + " s away");
        clock.Set(kNow);
        Store(StrengthMod::MaxStrength, 0);
        StrengthMod& before = Run();
        ASSERT_TRUE(Use(before, StrengthMod::MaxStrength - c.left));
        clock.Advance(c.away);

        StrengthMod& after = Run();
        EXPECT_EQ(after.Strength(), c.points);
        EXPECT_EQ(after.InRecover(), c.points < StrengthMod::MaxStrength);
        if (c.points < StrengthMod::MaxStrength) {
            EXPECT_EQ(after.PassTime(), c.counted);
            // The carried-over part counts: the next point comes at the rest of the 180 s.
            clock.Advance(StrengthMod::StrengthInterval - c.counted - 1);
            Seconds(1.1);
            EXPECT_EQ(after.Strength(), c.points);
            clock.Advance(1);
            Seconds(1.1);
            EXPECT_EQ(after.Strength(), c.points + 1);
        }
    }
}

TEST_F(StrengthModTest, AClockSetBackOrAStoredTimeInTheFutureGivesNothingAndTheRefillGoesOn) {
    struct Case {
        const char* name;
        std::int64_t storedLast;  // the countdown's start as saved
        std::int64_t clockAtStart;
    };
    const Case cases[] = {
        {"stored time a day ahead", kNow + 86400, kNow},
        {"stored time in the year 2100", 4102444800, kNow},
        {"clock set back an hour while closed", kNow, kNow - 3600},
        {"clock set back a second", kNow, kNow - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(10, c.storedLast);
        clock.Set(c.clockAtStart);
        log.Clear();
        StrengthMod& strength = Run();
        EXPECT_EQ(strength.Strength(), 10) << "no point for time that ran backwards";
        EXPECT_EQ(strength.LastRecover(), c.clockAtStart) << "the countdown starts again now";
        EXPECT_TRUE(strength.InRecover());
        EXPECT_TRUE(log.Contains("the countdown starts again from now"));
        clock.Advance(StrengthMod::StrengthInterval);
        Seconds(1.1);
        EXPECT_EQ(strength.Strength(), 11) << "and the refill goes on";
    }

    // Set back while the game runs: the points held stay, the refill goes on from the new time.
    clock.Set(kNow);
    Store(StrengthMod::MaxStrength, 0);
    StrengthMod& strength = Run();
    ASSERT_TRUE(Use(strength, 5));
    clock.Advance(170);
    Seconds(1.1);
    clock.Set(kNow - 7200);
    Seconds(1.1);
    EXPECT_EQ(strength.Strength(), 25);
    EXPECT_EQ(strength.LastRecover(), kNow - 7200);
    clock.Advance(179);
    Seconds(1.1);
    EXPECT_EQ(strength.Strength(), 25);
    clock.Advance(1);
    Seconds(1.1);
    EXPECT_EQ(strength.Strength(), 26);
}

TEST_F(StrengthModTest, FreePeriodCostsNothingUntilItEndsAndOutlastsTheRun) {
    StrengthMod& strength = Run();
    ASSERT_TRUE(Use(strength, StrengthMod::MaxStrength));
    EXPECT_FALSE(strength.InFree());
    strength.AddFreeTime(600);
    EXPECT_EQ(strength.FreeUntil(), kNow + 600);
    strength.AddFreeTime(60);  // added to the period's end, not to now
    EXPECT_EQ(strength.FreeUntil(), kNow + 660);
    EXPECT_TRUE(Use(strength, StrengthMod::LevelStrengthCost));
    EXPECT_EQ(strength.Strength(), 0) << "nothing taken in a free period";

    clock.Advance(660);
    StrengthMod& again = Run();
    EXPECT_TRUE(again.InFree()) << "the period's last second still counts";
    clock.Advance(1);
    EXPECT_FALSE(again.InFree());
    EXPECT_EQ(again.Strength(), 3) << "660 s of refill: 3 points";
    EXPECT_FALSE(Use(again, StrengthMod::LevelStrengthCost));
    again.AddFreeTime(30);  // from now, the old period having ended
    EXPECT_EQ(again.FreeUntil(), kNow + 661 + 30);
}

TEST_F(StrengthModTest, InstantRefillIsCappedLeavesTheCountdownAndSaysWhetherFull) {
    StrengthMod& strength = Run();
    ASSERT_TRUE(Use(strength, 20));
    clock.Advance(100);
    std::vector<std::pair<int, std::int64_t>> told;
    strength.OnInRecover += foundation::Delegate<int, std::int64_t>::FromCallable(
        [&told](int points, std::int64_t pass) { told.emplace_back(points, pass); });
    struct Case {
        int count;
        int points;
        bool full;
    };
    for (const Case& c :
         {Case{StrengthMod::VideoStrength, 25, false}, Case{StrengthMod::VideoStrength, 30, true},
          Case{StrengthMod::MaxStrength, 30, true}}) {
        std::optional<bool> full;
        told.clear();
        strength.RecoverStrength(c.count, [&full](bool isFull) { full = isFull; });
        EXPECT_EQ(strength.Strength(), c.points);
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(told, (std::vector<std::pair<int, std::int64_t>>{{c.points, 100}}));
        EXPECT_EQ(strength.LastRecover(), kNow);
    }
    // Full now: the loop ends at its next look, and the next use starts a fresh countdown.
    Seconds(1.1);
    EXPECT_FALSE(strength.InRecover());
    clock.Advance(500);
    ASSERT_TRUE(Use(strength, 5));
    EXPECT_EQ(strength.LastRecover(), kNow + 600);
}

TEST_F(StrengthModTest, StoredPointsOutsideTheRangeAreLoggedAndClamped) {
    struct Case {
        int stored;
        int points;
    };
    for (const Case& c : {Case{99, 30}, Case{-4, 0}}) {
        SCOPED_TRACE(c.stored);
        Store(c.stored, kNow);
        log.Clear();
        EXPECT_EQ(Run().Strength(), c.points);
        EXPECT_TRUE(log.Contains("is outside 0..30"));
    }
    Store(17, kNow);
    log.Clear();
    EXPECT_EQ(Run().Strength(), 17);
    EXPECT_FALSE(log.Contains("outside"));
}

TEST_F(StrengthModTest, ACounterFollowsThePointsUpToTheStepThatFillsThem) {
    StrengthMod& strength = Run();
    platform::Node* node = engine->Root()->CreateChild("Counter");
    auto* label = node->CreateChild("Label")->AddComponent<platform::Text>();
    auto* counter = node->AddComponent<StrengthItem>();
    counter->countLabel = label;
    node->SetActive(false);
    node->SetActive(true);  // shown with its label in place
    EXPECT_EQ(label->GetText(), "30");

    ASSERT_TRUE(Use(strength, 1));
    EXPECT_EQ(label->GetText(), "29") << "a use shows at once";
    clock.Advance(StrengthMod::StrengthInterval);
    Seconds(1.1);
    EXPECT_EQ(strength.Strength(), 30);
    EXPECT_FALSE(strength.InRecover());
    EXPECT_EQ(label->GetText(), "30") << "the last step of the loop is shown too";

    // Hidden, it stops listening; shown again, it reads the points at once.
    node->SetActive(false);
    ASSERT_TRUE(Use(strength, 10));
    EXPECT_EQ(label->GetText(), "30");
    node->SetActive(true);
    EXPECT_EQ(label->GetText(), "20");
}

}  // namespace
}  // namespace economy
