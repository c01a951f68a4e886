/*
 * Answers what time it is and how far local time is from UTC. Each question goes first to a
 * function set through SetSource and otherwise to the engine or the system. The two sources are
 * independent, so one can be pinned while the other stays real.
 */
#include "foundation/util/WallClock.h"

#include <ctime>

#include "platform/engine/Engine.h"

namespace foundation::WallClock {

namespace {
struct Sources {
    std::function<std::int64_t()> now;
    std::function<std::int64_t(std::int64_t)> localOffset;
};
// The static local holds the replacements for the whole process.
Sources& Current() {
    static Sources sources;
    return sources;
}
}  // namespace

std::int64_t NowUnixSeconds() {
    if (Current().now) return Current().now();
    // The engine owns the clock, so a run started at a given time (--now) reads that time.
    if (const platform::Engine* engine = platform::Engine::Current()) {
        return engine->WallClockSeconds();
    }
    return platform::Engine::MachineClockSeconds();
}

std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
    if (Current().localOffset) return Current().localOffset(unixSeconds);
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A time the system cannot convert counts as UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

void SetSource(std::function<std::int64_t()> now,
               std::function<std::int64_t(std::int64_t)> localOffset) {
    // Both are overwritten on each call, so leaving out localOffset also clears an earlier one.
    Current().now = std::move(now);
    Current().localOffset = std::move(localOffset);
}

}  // namespace foundation::WallClock
