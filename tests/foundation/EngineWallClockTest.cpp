// The calendar clock read through the live engine: a run started at a given time (--now) reads
// that time and moves on with the engine's virtual clock, not the machine's.
#include <gtest/gtest.h>

#include "foundation/util/TimeUtil.h"
#include "foundation/util/WallClock.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"

namespace foundation {
namespace {

TEST(EngineWallClockTest, APinnedStartAdvancesWithTheVirtualClockAndOnlyInItsEngine) {
    constexpr std::int64_t kStart = 1709805600;  // 2024-03-07 10:00 UTC
    {
        platform::EngineOptions options;
        options.inMemoryStore = true;
        options.wallClockStart = kStart;
        options.virtualFrameSeconds = 30;  // half a day in few frames
        auto engine = platform::CreateHeadlessEngine(options);
        EXPECT_EQ(TimeUtil::Timestamp(), kStart);
        WallClock::SetSource(nullptr, [](std::int64_t) { return std::int64_t{0}; });
        EXPECT_EQ(TimeUtil::TodayStamp(), kStart - 10 * 3600);
        platform::Automation bot(*engine);
        bot.Wait(90);
        EXPECT_EQ(WallClock::NowUnixSeconds(), kStart + 90);
        bot.Wait(14 * 3600 - 90);  // past midnight: the next day
        EXPECT_EQ(TimeUtil::TodayStamp(), kStart + 14 * 3600);
        WallClock::SetSource(nullptr);
    }
    // An engine without a start, and no engine at all, read the machine's clock.
    platform::EngineOptions options;
    options.inMemoryStore = true;
    auto engine = platform::CreateHeadlessEngine(options);
    EXPECT_GT(TimeUtil::Timestamp(), 1766000000);  // after the code was written
    engine.reset();
    EXPECT_GT(TimeUtil::Timestamp(), 1766000000);
}

}  // namespace
}  // namespace foundation
