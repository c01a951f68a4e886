/*
 * Turns advert rectangles into viewport strings and decides whether an advert may show at a given
 * day and hour. IsShowAt parses the configured window with AdShowTime::From and asks MayShow; a
 * missing or malformed window lets the advert show.
 */
#include "client/ads/AdPlacement.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/Log.h"

namespace client {

namespace {
std::string General(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

int PositionOf(int32_t day) {
    for (int i = 0; i < 7; ++i) {
        if (AdShowTime::allWeekDays[i] == day) return i;
    }
    return -1;
}
}  // namespace

// Dividing by the screen size gives fractions, and 1 - top turns the upward y into a distance from
// the top. On a 1000 by 500 screen, corners (100, 400) and (300, 300) give "0.1|0.2|0.2|0.2".
std::string GetCornerInfo(platform::Vec2 topLeft, platform::Vec2 bottomRight, float screenWidth,
                          float screenHeight) {
    const float left = topLeft.x / screenWidth;
    const float top = topLeft.y / screenHeight;
    const float right = bottomRight.x / screenWidth;
    const float bottom = bottomRight.y / screenHeight;
    return General(left) + "|" + General(1 - top) + "|" + General(right - left) + "|" +
           General(top - bottom);
}

AdShowTime AdShowTime::From(const json::JToken& adHideTime) {
    AdShowTime t;
    t.StartDay = adHideTime[0][0].AsInt();
    t.EndDay = adHideTime[0][1].AsInt();
    t.StartHour = adHideTime[1][0].AsInt();
    t.EndHour = adHideTime[1][1].AsInt();
    return t;
}

bool AdShowTime::MayShow(int32_t weekDay, int32_t hour) {
    weekDays.clear();
    const int start = PositionOf(StartDay);
    const int end = PositionOf(EndDay);
    if (start >= 0 && end >= 0) {
        // The window wraps past Sunday, the last position. StartDay 6 and EndDay 1 sit at
        // positions 5 and 0, so days 1, 6 and 0 are listed.
        if (end < start) {
            for (int i = 0; i <= end; ++i) weekDays.push_back(allWeekDays[i]);
            for (int i = start; i < 7; ++i) weekDays.push_back(allWeekDays[i]);
        } else {
            for (int i = start; i <= end; ++i) weekDays.push_back(allWeekDays[i]);
        }
    }
    const bool today = std::find(weekDays.begin(), weekDays.end(), weekDay) != weekDays.end();
    // The end hour is exclusive: with hours 9 and 18, hour 9 is quiet and hour 18 shows.
    return !(today && StartHour <= hour && hour < EndHour);
}

bool IsShowAt(const json::JToken& adHideTime, int32_t weekDay, int32_t hour) {
    if (adHideTime.IsAbsent() || adHideTime.IsNone()) return true;
    try {
        return AdShowTime::From(adHideTime).MayShow(weekDay, hour);
    } catch (const std::exception& error) {
        platform::Log(std::string("AdsModule: AdHideTime is not [[day, day], [hour, hour]]: ") +
                      error.what());
        return true;
    }
}

}  // namespace client
