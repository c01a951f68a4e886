// Starting a day's challenge, shared by the calendar's start button and the lobby's
// daily-challenge widget: the day's unfinished game if one is saved, else the day's puzzle
// fresh, on the play screen in the mode Daily (a daily game costs no strength), and the
// analytics report of the first start of today's challenge on each calendar day.
#pragma once

#include <optional>

#include "model/CatalogueRules.h"
#include "model/GameData.h"
#include "records/DateTime.h"

namespace daily {

// The game the day would start with (the saved one first), its mode Daily; none, logged, when
// the catalogue has no puzzle for that day. Sets the play context's year, month and day.
std::optional<model::GameData> DayGame(const model::CalendarDate& date);
// DayGame on the play screen; false when there was nothing to open.
bool PlayDay(const model::CalendarDate& date);
// The once-a-day report: only for today's date and only when the last report was sent before
// today's midnight; then the report moment becomes now.
void ReportDailyStart(const model::CalendarDate& date, const records::DateTime& now);

// The local date of a moment.
model::CalendarDate DateOf(const records::DateTime& t);

}  // namespace daily
