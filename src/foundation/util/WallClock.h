// The calendar clock (Unix seconds and the local time-zone offset): the live engine's wall clock
// (Engine::WallClockSeconds, the machine's clock unless the run was started at a given time),
// the machine's without an engine. Tests pin it with SetSource so that time stamps and "today"
// are deterministic.
#pragma once

#include <cstdint>
#include <functional>

namespace foundation::WallClock {

// Seconds since 1970-01-01 00:00 UTC.
std::int64_t NowUnixSeconds();
// The local time zone's offset from UTC in seconds at the given time (east positive).
std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds);

// Replaces the clock (and optionally the zone offset) until reset with empty functions.
void SetSource(std::function<std::int64_t()> now,
               std::function<std::int64_t(std::int64_t)> localOffset = nullptr);

}  // namespace foundation::WallClock
