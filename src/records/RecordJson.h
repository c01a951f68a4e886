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
// Reading is strict: a record with a missing member or a member of another type is refused
// whole (none, with the reason in `problem`), so that damage is never half read into play.
// Members a record does not know are passed over. A progress share that is not a finite number
// is written as 0, so that one bad value cannot cost the player a whole record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/JToken.h"
#include "records/Records.h"

namespace records {

json::JObject DateTimeToJson(const DateTime& moment);
json::JObject SetDataToJson(const SetData& data);
json::JObject StatisticsDataToJson(const StatisticsData& data);
json::JObject DailyChallengeDataToJson(const DailyChallengeData& data);
json::JObject LevelInfosToJson(const LevelInfos& data);

std::optional<DateTime> DateTimeFromJson(const json::JToken& token, std::string* problem);
// A level number outside 1..400 (an edited or damaged record) is brought back into that range,
// so that no screen looks up a level that does not exist; `note` then says so.
std::optional<SetData> SetDataFromJson(const json::JToken& token, std::string* problem,
                                       std::string* note = nullptr);
std::optional<StatisticsData> StatisticsDataFromJson(const json::JToken& token,
                                                     std::string* problem);
std::optional<DailyChallengeData> DailyChallengeDataFromJson(const json::JToken& token,
                                                             std::string* problem);
// A list shorter than the 400 levels (a record of an earlier, smaller game) is filled up with
// new locked entries; `note` then says so. Entries must be numbered 1, 2, 3, ... in order.
std::optional<LevelInfos> LevelInfosFromJson(const json::JToken& token, std::string* problem,
                                             std::string* note = nullptr);

// The JSON text of a record and back; text that is not JSON is refused like a bad member.
template <class Record>
std::optional<Record> RecordFromText(std::string_view text, std::string* problem,
                                     std::string* note = nullptr);
std::string RecordToText(const SetData& data);
std::string RecordToText(const StatisticsData& data);
std::string RecordToText(const DailyChallengeData& data);
std::string RecordToText(const LevelInfos& data);

}  // namespace records
