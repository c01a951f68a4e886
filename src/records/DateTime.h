// A moment of the device's local calendar, to the second: the instant as Unix seconds and the
// local zone's offset from UTC at that instant. Ordering and equality compare instants only,
// so moments written in different zones (a player who travelled) still compare as the moments
// they name, while the local date shown and used for "today" comes from the stored offset.
//
// Saved form: a JSON object of two integers,
//   {"unixSeconds":1709800245,"utcOffsetSeconds":3600}
// whose local date and time is unixSeconds + utcOffsetSeconds read as UTC. Both members are
// exact, so a moment reads back to the second with the offset it was taken with.
#pragma once

#include <compare>
#include <cstdint>

#include "foundation/util/DateFormat.h"

namespace records {

struct DateTime {
    // The largest offset any zone has used is under 15 h; anything beyond 18 h is damage.
    static constexpr std::int32_t kMaxOffsetSeconds = 18 * 3600;
    // Years 1 to 9999: the range a date of the calendar can take.
    static constexpr std::int64_t kMinUnixSeconds = -62135596800;
    static constexpr std::int64_t kMaxUnixSeconds = 253402300799;

    std::int64_t unixSeconds = 0;
    std::int32_t utcOffsetSeconds = 0;

    // The calendar clock's present moment (foundation::WallClock, which tests pin).
    static DateTime Now();
    // The instant, with the device zone's offset at that instant.
    static DateTime FromUnix(std::int64_t unixSeconds);
    // The moment the device's clock shows this local date and time. A day past the month's end
    // runs on into the next month (31 April is 1 May).
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    // Local seconds (local date and time read as UTC) back to a moment in the device zone.
    static DateTime FromLocalSeconds(std::int64_t localSeconds);

    // The local calendar date and time.
    foundation::CivilTime Local() const;
    std::int64_t LocalSeconds() const { return unixSeconds + utcOffsetSeconds; }
    int Year() const { return static_cast<int>(Local().year); }
    int Month() const { return Local().month; }
    int Day() const { return Local().day; }

    // Whole seconds later (rounded to the nearest second; a value that is not finite adds
    // nothing, so a damaged setting cannot move a moment out of the calendar).
    DateTime AddSeconds(double seconds) const;
    // The same local time of day, `days` calendar days later (earlier when negative), which is
    // not always a multiple of 24 hours on a day the clocks change.
    DateTime AddDays(int days) const;
    // Midnight at the start of this moment's local date.
    DateTime StartOfDay() const;

    // Whether both members lie within the ranges above (a read record is checked with this).
    bool IsPlausible() const;

    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a.unixSeconds == b.unixSeconds;
    }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.unixSeconds <=> b.unixSeconds;
    }
};

}  // namespace records
