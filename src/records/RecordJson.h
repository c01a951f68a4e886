// The saved form of the four records: one JSON object per record whose members are the
// record's fields under their own names, in field order. Moments are DateTime's saved form.
//
//   SetData:            {"curLevel":1,"curMaxLevel":1,"isPassAllLevels":false,"timer":false,
//                        "difficultyModel":0,"GameMode":0,"GameModeinSet":1,
//                        "shouldPractise":true,"firstTip":true,
//                        "lastAD":{"unixSeconds":1709800245,"utcOffsetSeconds":3600},
//                        "lastADfin":{...},"DailyChan":{...},"isFirstDay":true}
//   StatisticsData:     {"games":[0,0,0,0],"bestt":[2147483647,...],"avgt":[0,0,0,0]}
//   DailyChallengeData: {"monthData":{"2024-3":1},
//                        "dayData":{"2024-3-7":{"pro":1,"level":0,"isComplated":true}}}
//   LevelInfos:         {"infos":[{"LevelNo":1,"isLocked":true,"pro":0},...]}
//
// Reading goes member by member, so that an older shape or one damaged member never costs the
// player the rest of a record: a member that is missing or of another type takes its value in
// a new record, and one line in `notes` names it (nested members too: "lastAD.unixSeconds",
// "dayData.2024-3-7.pro", "infos[36].isLocked", "games[2]"). Only a record that is not a JSON
// object, or not JSON at all, is refused (none, with the reason in `problem`). Members a record
// does not know are passed over. A progress share that is not a finite number is written as 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JToken.h"
#include "records/Records.h"

namespace records {

json::JObject DateTimeToJson(const DateTime& moment);
json::JObject SetDataToJson(const SetData& data);
json::JObject StatisticsDataToJson(const StatisticsData& data);
json::JObject DailyChallengeDataToJson(const DailyChallengeData& data);
json::JObject LevelInfosToJson(const LevelInfos& data);

using RecordNotes = std::vector<std::string>;

// Each reader starts from `fresh`, the new record the player would otherwise get, which gives
// the missing members.
// A level number outside 1..400 (an edited or damaged record) is brought back into that range,
// so that no screen looks up a level that does not exist, and noted.
std::optional<SetData> SetDataFromJson(const json::JToken& token, const SetData& fresh,
                                       std::string* problem, RecordNotes* notes = nullptr);
std::optional<StatisticsData> StatisticsDataFromJson(const json::JToken& token,
                                                     const StatisticsData& fresh,
                                                     std::string* problem,
                                                     RecordNotes* notes = nullptr);
// A month count that cannot be read is counted again from the day records won.
std::optional<DailyChallengeData> DailyChallengeDataFromJson(const json::JToken& token,
                                                             const DailyChallengeData& fresh,
                                                             std::string* problem,
                                                             RecordNotes* notes = nullptr);
// Entry k is level k + 1 by its place, whatever its LevelNo says (noted when they differ). A
// list shorter than the 400 levels (a record of an earlier, smaller game) is filled up from
// `fresh` with new locked entries, and noted.
std::optional<LevelInfos> LevelInfosFromJson(const json::JToken& token, const LevelInfos& fresh,
                                             std::string* problem, RecordNotes* notes = nullptr);

// The JSON text of a record and back, read over `fresh` as above; text that is not JSON is
// refused like a record that is not an object.
std::optional<SetData> RecordFromText(std::string_view text, const SetData& fresh,
                                      std::string* problem, RecordNotes* notes = nullptr);
std::optional<StatisticsData> RecordFromText(std::string_view text, const StatisticsData& fresh,
                                             std::string* problem, RecordNotes* notes = nullptr);
std::optional<DailyChallengeData> RecordFromText(std::string_view text,
                                                 const DailyChallengeData& fresh,
                                                 std::string* problem,
                                                 RecordNotes* notes = nullptr);
std::optional<LevelInfos> RecordFromText(std::string_view text, const LevelInfos& fresh,
                                         std::string* problem, RecordNotes* notes = nullptr);
// The same over a new record made now.
template <class Record>
std::optional<Record> RecordFromText(std::string_view text, std::string* problem,
                                     RecordNotes* notes = nullptr);

// Compact JSON whose floats read back bit for bit: a record is saved again at every pause, and
// rounding would creep further each time.
std::string RecordToText(const SetData& data);
std::string RecordToText(const StatisticsData& data);
std::string RecordToText(const DailyChallengeData& data);
std::string RecordToText(const LevelInfos& data);

}  // namespace records
