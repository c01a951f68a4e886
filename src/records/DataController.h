// The one holder of the player's records and of the small play context the screens share
// while a game runs. Reached as DataController::Ins(), which creates it (on a node named
// "Datacontroller" in the live engine's scene) on first use. Records are loaded on first
// access and written back when the application is paused or resumed, gains or loses focus,
// quits, and when the controller is disabled or destroyed; there is no other write.
//
//   auto& set = records::DataController::Ins()->SetData();
//   if (set.curLevel < set.curMaxLevel) ...                // changed in place, saved later
//   records::DataController::Ins()->DailyChallengeData().GetDayData(2024, 3, 7).pro = 0.5f;
//
// Moments come from foundation::WallClock (tests pin it there). A scene change removes the
// controller's node like any other: it saves as it goes, and the next Ins() makes a new one
// that reads the records again, so hold the controller, never a record, across scenes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/modules/Singleton.h"
#include "records/PlayerRecords.h"
#include "records/Records.h"
#include "text/LString.h"

namespace records {

class DataController : public foundation::Singleton<DataController> {
  public:
    static constexpr const char* kNodeName = "Datacontroller";
    static constexpr const char* strSetData = PlayerRecords::strSetData;
    static constexpr const char* strStatisticsData = PlayerRecords::strStatisticsData;
    static constexpr const char* strDailyChallengeData = PlayerRecords::strDailyChallengeData;
    static constexpr const char* strLevelInfomation = PlayerRecords::strLevelInfomation;
    // Text keys of the four statistics tier names, Easy to Expert.
    static constexpr std::array<std::string_view, 4> kDiffKeys{
        text::LString::DATACONTROLLER, text::LString::DATACONTROLLER_1,
        text::LString::DATACONTROLLER_2, text::LString::DATACONTROLLER_3};

    // The live instance, created in the live engine's scene when there is none; raises
    // std::logic_error without an engine.
    static DataController* Ins();

    DataController();

    // ---- the records, loaded on first access ----
    records::SetData& SetData() { return records_.GetSetData(); }
    records::StatisticsData& StatisticsData() { return records_.GetStatisticsData(); }
    records::DailyChallengeData& DailyChallengeData() { return records_.GetDailyChallengeData(); }
    records::LevelInfos& LevelInfomation() { return records_.GetLevelInfos(); }
    const PlayerRecords& Records() const { return records_; }

    // Midnight at the start of t's local date.
    static DateTime DayStart(const DateTime& t) { return t.StartOfDay(); }
    // "{year}/{month}/{day}" of the daily challenge being played, without leading zeros: its
    // save key.
    std::string GetDailyModeDate() const;
    // Writes the records loaded in this run.
    void ValueSave();

    // ---- the play context (not persisted) ----
    std::string strLevel = "level_";      // save-key prefix of an unfinished numbered level
    int year = 2020, month = 6, day = 2;  // the daily challenge being or last played
    // Statistics tier names, Easy to Expert, looked up once when the controller is made (the
    // keys themselves while no text table is loaded).
    std::array<std::string, 4> diff;
    const std::array<std::string, 12> months{"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
    int finTime = 0;          // finish dialogs since start-up or the last finish advert
    bool isFirstWin = false;  // the daily challenge just won had not been won before
    bool isTip = false;       // copy of the play screen's hint switch

    // ---- engine callbacks: every one of them saves ----
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void LookUpDiff();

    PlayerRecords records_;
    bool retired_ = false;  // replaced by a newer instance while on its way out
};

}  // namespace records
