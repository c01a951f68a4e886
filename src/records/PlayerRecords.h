// The four records on the typed save store: each is read on its first use, kept in memory from
// then on, and written back by ValueSave only if it was used in this run, so a record the run
// never touches is neither read nor written.
//
// A stored record is read member by member: a member that is missing (an older shape) or of
// another type takes its new-record value, and a log line names the record's key and the
// member; the rest of the record is the player's as stored. A stored record that is not a
// JSON object at all is logged, kept aside unchanged under "<key>.unreadable-<Unix seconds>"
// and replaced by a new record, so the game always starts and the damaged copy is never lost;
// the new record reaches the store at the next ValueSave, like any other new record. A store that
// refuses the read itself (locked, an I/O error) is another matter: the stored record may be
// whole, so the run plays on a new record and never writes it over the stored one.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/SaveStore.h"
#include "records/Records.h"

namespace records {

class PlayerRecords {
  public:
    static constexpr const char* strSetData = "DataController_setData";
    static constexpr const char* strStatisticsData = "DataController_statisticsData";
    static constexpr const char* strDailyChallengeData = "DataController_dailyChallengeData";
    static constexpr const char* strLevelInfomation = "DataController_levelInfomation";

    // The store is asked for only when a record is first needed (opening the player's database
    // is then left to that moment). `now` stamps new records and backup keys; `log` takes the
    // diagnostics.
    PlayerRecords(std::function<platform::SaveStore&()> store, std::function<DateTime()> now,
                  std::function<void(std::string_view)> log);

    SetData& GetSetData();
    StatisticsData& GetStatisticsData();
    DailyChallengeData& GetDailyChallengeData();
    LevelInfos& GetLevelInfos();

    bool IsSetDataLoaded() const { return setData.has_value(); }
    bool IsStatisticsDataLoaded() const { return statisticsData.has_value(); }
    bool IsDailyChallengeDataLoaded() const { return dailyChallengeData.has_value(); }
    bool IsLevelInfosLoaded() const { return levelInfomation.has_value(); }

    // Writes the loaded records in the order settings, statistics, daily challenge, levels.
    // A failed write is logged; the record stays in memory for the next try.
    void ValueSave();

    // The key a damaged record under `key` is kept aside under.
    static std::string BackupKey(std::string_view key, const DateTime& at);

  private:
    template <class Record, class MakeNew>
    Record Load(const char* key, MakeNew makeNew);
    template <class Record>
    void Write(const char* key, const std::optional<Record>& record);

    std::function<platform::SaveStore&()> store_;
    std::function<DateTime()> now_;
    std::function<void(std::string_view)> log_;

    std::optional<SetData> setData;
    std::optional<StatisticsData> statisticsData;
    std::optional<DailyChallengeData> dailyChallengeData;
    std::optional<LevelInfos> levelInfomation;
    // Keys whose stored record could not be read in this run: never written over by it.
    std::set<std::string, std::less<>> unwritable_;
};

}  // namespace records
