/*
 * Supplies time stamps from WallClock and turns seconds into text through CivilFromUnix and
 * FormatDate. The outer TimeUtil treats seconds as a duration, the one in PimUtil as a date, so
 * the same number reads differently in each.
 */
#include "foundation/util/TimeUtil.h"

#include <cmath>

#include "foundation/util/DateFormat.h"
#include "foundation/util/WallClock.h"

namespace foundation {

std::int64_t TimeUtil::Timestamp() {
    return WallClock::NowUnixSeconds();
}

std::int64_t TimeUtil::TodayStamp() {
    std::int64_t now = WallClock::NowUnixSeconds();
    std::int64_t offset = WallClock::LocalOffsetSeconds(now);
    std::int64_t local = now + offset;
    // Rounds the day down for times before 1970 too. With an offset of 7200, now = 82800 is local
    // 90000, day 1, and local midnight is 86400 - 7200 = 79200.
    std::int64_t day = local / 86400 - (local % 86400 < 0 ? 1 : 0);
    std::int64_t midnightLocal = day * 86400;
    // The offset at midnight can differ from now's on a daylight-saving day.
    return midnightLocal - WallClock::LocalOffsetSeconds(midnightLocal - offset);
}

std::string TimeUtil::FormatTime(std::int64_t seconds, std::string_view format) {
    // Comes before the format check, so a given format has no effect here.
    if (seconds <= 0) return "0s";
    CivilTime civil = CivilFromUnix(seconds);
    if (!format.empty()) return FormatDate(civil, format);
    if (seconds < 60) return FormatDate(civil, "ss's'");
    if (seconds < 3600) return FormatDate(civil, "mm:ss");
    if (seconds < 86400) return FormatDate(civil, "HH:mm:ss");
    // The hours come from the total, because the calendar hour starts again at 0 each day.
    return std::to_string(seconds / 3600) + FormatDate(civil, ":mm:ss");
}

namespace PimUtil {

std::int64_t TimeUtil::Timestamp() {
    return WallClock::NowUnixSeconds();
}

std::string TimeUtil::FormatTime(std::int64_t timestamp, std::string_view format) {
    if (format.empty()) format = "yyyy-MM-dd HH:mm:ss";
    return FormatDate(CivilFromUnix(timestamp), format);
}

std::string TimeUtil::FormatTime(float timeSeconds, std::string_view format) {
    double whole = std::trunc(static_cast<double>(timeSeconds));
    // Beyond what a 64-bit count of seconds holds there is no date to show.
    if (!std::isfinite(whole) || std::fabs(whole) > 9.0e18) whole = 0;
    // The cast selects the 64-bit overload; -1.5 arrives there as -1.
    return FormatTime(static_cast<std::int64_t>(whole), format);
}

}  // namespace PimUtil
}  // namespace foundation
