// Unix time stamps and the two time texts: durations ("07s", "01:00", "25:01:01") and dates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// The user-interface side: durations.
struct TimeUtil {
    // Seconds since 1970-01-01 UTC.
    static std::int64_t Timestamp();
    // Unix seconds of the start of today in the device's local time zone.
    static std::int64_t TodayStamp();
    // "0s" for zero or less. With an empty format: "ss's'" under a minute, "mm:ss" under an
    // hour, "HH:mm:ss" under a day, and whole hours then ":mm:ss" from a day on. A format given
    // is applied to the duration read as a UTC time from 1970-01-01 on.
    static std::string FormatTime(std::int64_t seconds, std::string_view format = "");
};

namespace PimUtil {

// The tool side: dates.
struct TimeUtil {
    static std::int64_t Timestamp();
    // The UTC date and time of a Unix time, "yyyy-MM-dd HH:mm:ss" when no format is given.
    static std::string FormatTime(std::int64_t timestamp, std::string_view format = "");
    static std::string FormatTime(int timestamp, std::string_view format = "") {
        return FormatTime(static_cast<std::int64_t>(timestamp), format);
    }
    // Truncated toward zero to whole seconds first. The game clock uses "mm:ss", so an hour or
    // more shows only the minutes and seconds within the hour.
    static std::string FormatTime(float timeSeconds, std::string_view format = "");
};

}  // namespace PimUtil
}  // namespace foundation
