// The real main menu on a headless engine with the calendar clock pinned to 7 March 2024,
// 10:00 (a zone at UTC): the daily page, the statistics page and their records at hand.
#pragma once

#include <string>

#include "../records/PinnedClock.h"
#include "MenuRunFixture.h"
#include "daily/CalendarMonth.h"
#include "daily/Calender.h"
#include "daily/InitDay.h"
#include "daily/Statistics.h"
#include "economy/CommonMod.h"
#include "foundation/util/DateFormat.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"

namespace daily::testing {

inline std::int64_t LocalUnix(int year, int month, int day, int hour = 10, int minute = 0) {
    return foundation::UnixFromCivil({year, month, day, hour, minute, 0});
}

class DailyRun : public e2e::MenuRun {
  protected:
    static constexpr const char* kMenu = "Menu/Group/MainBoard/";
    static constexpr const char* kCalendar = "Menu/Group/MainBoard/Panels/Strip/Daily/Calender/";
    static constexpr const char* kStatistics =
        "Menu/Group/MainBoard/Panels/Strip/Statistics/StatisticsPage/";

    Calender& Cal() {
        auto found = engine_->Root()->GetComponentsInChildren<Calender>(true);
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
    Statistics& Stats() {
        auto found = engine_->Root()->GetComponentsInChildren<Statistics>(false);
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
    records::DataController& Records() { return *records::DataController::Ins(); }
    records::dayData& Day(int year, int month, int day) {
        return Records().DailyChallengeData().GetDayData(year, month, day);
    }
    int Coins() { return economy::CommonMod::Ins()->GetItemAmount(economy::ItemType::Coin); }

    platform::Toggle& CellToggle(int index) { return *Cal().toggles.at(index); }
    InitDay& Cell(int index) { return *Cal().initDays.at(index); }
    std::string CellName(int index) { return CellToggle(index).GetNode()->Name(); }
    // The grid index of the cell named "y/m/d" in the month shown, or -1.
    int IndexOf(const std::string& name) {
        for (size_t i = 0; i < Cal().toggles.size(); ++i) {
            if (CellName(static_cast<int>(i)) == name) return static_cast<int>(i);
        }
        return -1;
    }
    static std::string TextOf(const platform::Ref<platform::Text>& label) {
        return label ? label->GetText() : "(none)";
    }
    // The month of 10:00 on its first day, without selecting today.
    void ShowMonth(int year, int month) {
        Cal().dateinCalender = records::DateTime::FromLocal(year, month, 1, 10);
        Cal().Flush(Cal().dateinCalender, false);
    }

    // The daily page in view, without the welcome dialog of a first visit over it.
    void OpenDailyPage(platform::Automation& bot) {
        Records().SetData().firstTip = false;
        ASSERT_TRUE(bot.Tap(std::string(kMenu) + "Bottom/Toggles/Calendar")) << bot.Error();
        bot.Wait(1);
    }
    bool TapCalendar(platform::Automation& bot, const std::string& path) {
        return TapInside(bot, engine_->Root(), kCalendar + path);
    }

    records::test_support::PinnedClock clock{LocalUnix(2024, 3, 7)};
};

}  // namespace daily::testing
