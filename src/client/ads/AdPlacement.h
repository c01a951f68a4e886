// Where an advert sits on the screen, and when the cross-promotion adverts keep quiet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "json/JToken.h"
#include "platform/render/DrawList.h"

namespace client {

// "{left}|{top}|{width}|{height}" in viewport units (0..1) measured from the top-left, for a
// rectangle given by its top-left and bottom-right corners in screen units with y upwards.
std::string GetCornerInfo(platform::Vec2 topLeft, platform::Vec2 bottomRight, float screenWidth,
                          float screenHeight);

// The quiet window of the cross-promotion adverts, from the configuration's AdHideTime
// [[StartDay, EndDay], [StartHour, EndHour]] (day numbers count Sunday as 0).
struct AdShowTime {
    int32_t StartDate = 0;
    int32_t EndDate = 0;
    int32_t StartDay = 0;
    int32_t EndDay = 0;
    int32_t StartHour = 0;
    int32_t EndHour = 0;
    bool IsSatShow = false;
    bool IsSunShow = false;
    std::vector<int32_t> weekDays;
    static constexpr int32_t allWeekDays[7] = {1, 2, 3, 4, 5, 6, 0};

    // Raises the JSON library's errors when the value is not of that form.
    static AdShowTime From(const json::JToken& adHideTime);
    // Whether an advert may show on `weekDay` (0 = Sunday) at local `hour`.
    bool MayShow(int32_t weekDay, int32_t hour);
};

// May the advert show now? Always when `adHideTime` is absent or none; a value of the wrong
// form is logged and does not hide anything.
bool IsShowAt(const json::JToken& adHideTime, int32_t weekDay, int32_t hour);

}  // namespace client
