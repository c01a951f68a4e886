/*
 * Converts between Unix instants and the device's local calendar. Calendar steps work on local
 * seconds, where a day is always 86400 long, and return through FromLocalSeconds, which looks the
 * offset up again for the new moment.
 */
#include "records/DateTime.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/WallClock.h"

namespace records {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down for a positive divisor, where C++ division cuts toward zero: -1 / 86400 gives 0,
// corrected to -1. Without this StartOfDay would move times before 1970 to the following midnight.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0) --quotient;
    return quotient;
}

std::int64_t Clamp(std::int64_t value) {
    return std::clamp(value, DateTime::kMinUnixSeconds, DateTime::kMaxUnixSeconds);
}

}  // namespace

DateTime DateTime::Now() {
    return FromUnix(foundation::WallClock::NowUnixSeconds());
}

DateTime DateTime::FromUnix(std::int64_t unixSeconds) {
    const std::int64_t offset = foundation::WallClock::LocalOffsetSeconds(unixSeconds);
    return DateTime{unixSeconds, static_cast<std::int32_t>(offset)};
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    foundation::CivilTime civil;
    civil.year = year;
    civil.month = month;
    // Counting on from day 1 handles the overrun: 31 April is 1 April plus 30 days, so 1 May.
    civil.day = 1;
    civil.hour = hour;
    civil.minute = minute;
    civil.second = second;
    return FromLocalSeconds(foundation::UnixFromCivil(civil) +
                            static_cast<std::int64_t>(day - 1) * kSecondsPerDay);
}

DateTime DateTime::FromLocalSeconds(std::int64_t localSeconds) {
    // The offset depends on the instant, which depends on the offset: two rounds settle it
    // (inside a skipped hour of a clock change the later offset wins, as phones do).
    std::int64_t guess = localSeconds - foundation::WallClock::LocalOffsetSeconds(localSeconds);
    guess = localSeconds - foundation::WallClock::LocalOffsetSeconds(guess);
    return FromUnix(Clamp(guess));
}

foundation::CivilTime DateTime::Local() const {
    return foundation::CivilFromUnix(LocalSeconds());
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return *this;
    // The limit is the width of the whole range, so adding it to a moment within the range cannot
    // overflow. Halves round away from zero: 1.5 adds 2.
    const double limit = static_cast<double>(kMaxUnixSeconds - kMinUnixSeconds);
    const auto whole = static_cast<std::int64_t>(std::llround(std::clamp(seconds, -limit, limit)));
    return FromUnix(Clamp(unixSeconds + whole));
}

DateTime DateTime::AddDays(int days) const {
    return FromLocalSeconds(LocalSeconds() + static_cast<std::int64_t>(days) * kSecondsPerDay);
}

DateTime DateTime::StartOfDay() const {
    // For 1709800245 with offset 3600, local seconds are 1709803845, the day number is 19789 and
    // local midnight is 1709769600.
    return FromLocalSeconds(FloorDiv(LocalSeconds(), kSecondsPerDay) * kSecondsPerDay);
}

bool DateTime::IsPlausible() const {
    return unixSeconds >= kMinUnixSeconds && unixSeconds <= kMaxUnixSeconds &&
           utcOffsetSeconds >= -kMaxOffsetSeconds && utcOffsetSeconds <= kMaxOffsetSeconds;
}

}  // namespace records
