/*
 * Turns the player records into JSON text and text back into records. Writing goes from
 * RecordToText through the matching ToJson function to the round-trip text; reading goes from
 * RecordFromText through ParseThen, which parses the text and hands the token to the matching
 * FromJson reader. The member names written here are the storage format: the readers look up the
 * same strings, so a name changed on one side only reads as missing and the player gets the
 * new-record value.
 */
#include "records/RecordJson.h"

#include <cmath>
#include <exception>

namespace records {

namespace {

// A progress share that is not a number (a division by zero upstream) would be written as
// null and make the whole record unreadable next time; it is stored as no progress instead.
float StorableShare(float share) {
    // The test catches infinities as well as NaN. Finite values pass unchanged, even those outside
    // 0..1, so this is no range check.
    return std::isfinite(share) ? share : 0.0f;
}

// Position is the only link between a value and its tier: ReadTierList puts element k back into
// slot k, so the order must stay as it is.
json::JArray IntsToJson(const std::array<int, StatisticsData::MODELS>& values) {
    json::JArray array;
    for (int value : values) array.Add(value);
    return array;
}

}  // namespace

json::JObject DateTimeToJson(const DateTime& moment) {
    json::JObject object;
    // The casts fix the integer width handed to the JSON layer, whatever integer types DateTime
    // uses for its fields.
    object.Add("unixSeconds", static_cast<int64_t>(moment.unixSeconds));
    object.Add("utcOffsetSeconds", static_cast<int32_t>(moment.utcOffsetSeconds));
    return object;
}

json::JObject SetDataToJson(const SetData& data) {
    json::JObject object;
    object.Add("curLevel", data.curLevel);
    object.Add("curMaxLevel", data.curMaxLevel);
    object.Add("isPassAllLevels", data.isPassAllLevels);
    object.Add("timer", data.timer);
    object.Add("difficultyModel", data.difficultyModel);
    object.Add("GameMode", data.GameMode);
    object.Add("GameModeinSet", data.GameModeinSet);
    object.Add("shouldPractise", data.shouldPractise);
    object.Add("firstTip", data.firstTip);
    object.Add("lastAD", DateTimeToJson(data.lastAD));
    object.Add("lastADfin", DateTimeToJson(data.lastADfin));
    object.Add("DailyChan", DateTimeToJson(data.DailyChan));
    object.Add("isFirstDay", data.isFirstDay);
    return object;
}

json::JObject StatisticsDataToJson(const StatisticsData& data) {
    json::JObject object;
    object.Add("games", IntsToJson(data.games));
    object.Add("bestt", IntsToJson(data.bestt));
    object.Add("avgt", IntsToJson(data.avgt));
    return object;
}

// The map keys become member names as they stand, such as "2024-3-7" for a day. An empty map still
// adds its member, so that reading it back does not report it as missing.
json::JObject DailyChallengeDataToJson(const DailyChallengeData& data) {
    json::JObject months;
    for (const auto& [key, count] : data.monthData) months.Add(key, count);
    json::JObject days;
    for (const auto& [key, day] : data.dayData) {
        json::JObject record;
        record.Add("pro", StorableShare(day.pro));
        record.Add("level", day.level);
        record.Add("isComplated", day.isComplated);
        days.Add(key, record);
    }
    json::JObject object;
    object.Add("monthData", months);
    object.Add("dayData", days);
    return object;
}

// Entries go out in list order, and reading takes the level from the place, not from LevelNo. The
// list must therefore be in level order before it is saved.
json::JObject LevelInfosToJson(const LevelInfos& data) {
    json::JArray infos;
    for (const LevelInfomation& info : data.infos) {
        json::JObject entry;
        entry.Add("LevelNo", info.LevelNo);
        entry.Add("isLocked", info.isLocked);
        entry.Add("pro", StorableShare(info.pro));
        infos.Add(entry);
    }
    json::JObject object;
    object.Add("infos", infos);
    return object;
}

namespace {

// The return type is whatever optional the reader returns, so one template serves all the record
// types, and nullopt converts to each of them.
template <class Read>
auto ParseThen(std::string_view text, std::string* problem, Read read)
    -> decltype(read(json::JToken())) {
    json::JToken token;
    try {
        // Only the parse stands inside the try: an exception thrown by the reader itself passes on
        // to the caller and is not reported as "not JSON".
        token = json::JToken::Parse(text);
    } catch (const std::exception& error) {
        if (problem) *problem = std::string("not JSON: ") + error.what();
        return std::nullopt;
    }
    return read(token);
}

}  // namespace

std::optional<SetData> RecordFromText(std::string_view text, const SetData& fresh,
                                      std::string* problem, RecordNotes* notes) {
    // Capturing by reference holds because ParseThen calls the lambda before it returns and does
    // not keep it.
    return ParseThen(text, problem, [&](const json::JToken& token) {
        return SetDataFromJson(token, fresh, problem, notes);
    });
}

std::optional<StatisticsData> RecordFromText(std::string_view text, const StatisticsData& fresh,
                                             std::string* problem, RecordNotes* notes) {
    return ParseThen(text, problem, [&](const json::JToken& token) {
        return StatisticsDataFromJson(token, fresh, problem, notes);
    });
}

std::optional<DailyChallengeData> RecordFromText(std::string_view text,
                                                 const DailyChallengeData& fresh,
                                                 std::string* problem, RecordNotes* notes) {
    return ParseThen(text, problem, [&](const json::JToken& token) {
        return DailyChallengeDataFromJson(token, fresh, problem, notes);
    });
}

std::optional<LevelInfos> RecordFromText(std::string_view text, const LevelInfos& fresh,
                                         std::string* problem, RecordNotes* notes) {
    return ParseThen(text, problem, [&](const json::JToken& token) {
        return LevelInfosFromJson(token, fresh, problem, notes);
    });
}

// This form stamps missing moments from the system clock. PlayerRecords::Load passes its own new
// record to the overload above instead, so there the injected clock decides.
template <>
std::optional<SetData> RecordFromText<SetData>(std::string_view text, std::string* problem,
                                               RecordNotes* notes) {
    return RecordFromText(text, SetData::New(DateTime::Now()), problem, notes);
}

template <>
std::optional<StatisticsData> RecordFromText<StatisticsData>(std::string_view text,
                                                             std::string* problem,
                                                             RecordNotes* notes) {
    return RecordFromText(text, StatisticsData{}, problem, notes);
}

template <>
std::optional<DailyChallengeData> RecordFromText<DailyChallengeData>(std::string_view text,
                                                                     std::string* problem,
                                                                     RecordNotes* notes) {
    return RecordFromText(text, DailyChallengeData{}, problem, notes);
}

template <>
std::optional<LevelInfos> RecordFromText<LevelInfos>(std::string_view text, std::string* problem,
                                                     RecordNotes* notes) {
    // LevelInfos::New() brings the full list of locked levels, which is also the result when the
    // stored object has no "infos".
    return RecordFromText(text, LevelInfos::New(), problem, notes);
}

// The round-trip form is what keeps the float members exact; ToString, used for log notes in the
// reading code, is not what goes to the store.
std::string RecordToText(const SetData& data) {
    return SetDataToJson(data).ToRoundTripString();
}
std::string RecordToText(const StatisticsData& data) {
    return StatisticsDataToJson(data).ToRoundTripString();
}
std::string RecordToText(const DailyChallengeData& data) {
    return DailyChallengeDataToJson(data).ToRoundTripString();
}
std::string RecordToText(const LevelInfos& data) {
    return LevelInfosToJson(data).ToRoundTripString();
}

}  // namespace records
