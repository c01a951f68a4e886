/*
 * Turns a calendar date into a game on the board and keeps the once-a-day start report. PlayDay
 * gets its game from DayGame and shows it; ReportDailyStart is a separate step that callers take
 * after PlayDay succeeds. The state shared with the rest of the program is the date in
 * DataController and the last report moment in its SetData.
 */
#include "daily/DailyStart.h"

#include "board/play/GameBoard.h"
#include "board/play/PlaySession.h"
#include "client/services/StatEvent.h"
#include "daily/CalendarMonth.h"
#include "foundation/core/Log.h"
#include "foundation/util/DateFormat.h"
#include "levels/ModData.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerDatabase.h"
#include "records/DataController.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"

namespace daily {

model::CalendarDate DateOf(const records::DateTime& t) {
    return {t.Year(), t.Month(), t.Day()};
}

std::optional<model::GameData> DayGame(const model::CalendarDate& date) {
    records::DataController& controller = *records::DataController::Ins();
    // Set before the lookup, so the context holds this date even when no game is found.
    controller.year = date.year;
    controller.month = date.month;
    controller.day = date.day;
    const std::string key = DayName(date.year, date.month, date.day);
    std::optional<model::GameData> game =
        board::PlaySession::LoadSaved(platform::Engine::Current()->Database(), key);
    if (!game) {
        levels::ModData* catalogue = levels::ModData::Ins();
        if (catalogue != nullptr) game = catalogue->BuildDailyGame(date);
    }
    if (!game) {
        foundation::Log("the daily challenge of " + key + " cannot be built");
        return std::nullopt;
    }
    // Applies to a saved game as well as a fresh one, whatever mode the save carried.
    game->_gameType2 = model::GameType::Daily;
    return game;
}

bool PlayDay(const model::CalendarDate& date) {
    std::optional<model::GameData> game = DayGame(date);
    if (!game) return false;
    board::GameBoard::Show(*game);
    return true;
}

void ReportDailyStart(const model::CalendarDate& date, const records::DateTime& now) {
    const model::CalendarDate today = DateOf(now);
    if (date.year != today.year || date.month != today.month || date.day != today.day) return;
    records::SetData& set = records::DataController::Ins()->SetData();
    // Day starts are compared, not moments: a report at 23:50 lets one at 00:10 through, while a
    // second at 09:00 that morning returns here. A last report later than now also returns.
    if (!(records::DataController::DayStart(set.DailyChan) <
          records::DataController::DayStart(now))) {
        return;
    }
    const std::string day = foundation::FormatDate(now.Local(), "yyyy-MM-dd");
    client::StatEvent::LevelPass.Trigger(client::EventParameters{
        {day, json::JToken(text::LocalizedUtil::T(text::LString::CALENDER_STARTGAME))}});
    set.DailyChan = now;
}

}  // namespace daily
