#include "records/RecordJson.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <variant>

#include "model/data/JsonFields.h"

namespace records {

namespace {

namespace fields = model::jsonfields;

// A 64-bit integer; integral floating values within range are accepted.
std::optional<std::int64_t> Long(const json::JToken& token) {
    if (!token.IsNumber()) return std::nullopt;
    const json::JScalar value = token.AsValue();
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    if (auto* l = std::get_if<int64_t>(&value)) return *l;
    double d = 0;
    if (auto* f = std::get_if<float>(&value)) {
        d = *f;
    } else if (auto* dd = std::get_if<double>(&value)) {
        d = *dd;
    } else {
        return std::nullopt;
    }
    // 2^63 as a double; the range check is made before the conversion.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(d) || std::floor(d) != d || d < -kLimit || d >= kLimit) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// Reads members of one object into a record, keeping the first problem met.
class MemberReader {
  public:
    MemberReader(const json::JToken& token, std::string what) : what_(std::move(what)) {
        if (token.IsObject()) {
            object_ = token.AsObject();
        } else {
            Fail(what_ + " is not a JSON object");
        }
    }

    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    const json::JObject& Object() const { return object_; }

    void Fail(std::string why) {
        if (problem_.empty()) problem_ = std::move(why);
    }

    // The member's token, or absent (with the problem recorded) when it is missing.
    json::JToken Member(std::string_view name) {
        if (!Ok()) return {};
        if (!object_.ContainsKey(name)) {
            Fail(Where(name) + " is missing");
            return {};
        }
        return object_[name];
    }

    template <class T, class Reader>
    void Read(std::string_view name, T& out, Reader read) {
        json::JToken token = Member(name);
        if (!Ok()) return;
        if (auto value = read(token)) {
            out = *value;
        } else {
            Fail(Where(name) + " is malformed");
        }
    }
    void Read(std::string_view name, int& out) { Read(name, out, fields::Int); }
    void Read(std::string_view name, bool& out) { Read(name, out, fields::Bool); }
    void Read(std::string_view name, float& out) { Read(name, out, fields::Float); }
    void Read(std::string_view name, DateTime& out) {
        json::JToken token = Member(name);
        if (!Ok()) return;
        std::string why;
        if (auto value = DateTimeFromJson(token, &why)) {
            out = *value;
        } else {
            Fail(Where(name) + ": " + why);
        }
    }
    template <size_t N>
    void Read(std::string_view name, std::array<int, N>& out) {
        json::JToken token = Member(name);
        if (!Ok()) return;
        auto values = fields::IntList(token);
        if (!values || values->size() != N) {
            Fail(Where(name) + " is not a list of " + std::to_string(N) + " integers");
            return;
        }
        for (size_t i = 0; i < N; ++i) out[i] = (*values)[i];
    }

  private:
    std::string Where(std::string_view name) const {
        return "member " + std::string(name) + " of " + what_;
    }

    std::string what_;
    json::JObject object_{nullptr};
    std::string problem_;
};

template <class Record>
std::optional<Record> Finish(const MemberReader& reader, Record record, std::string* problem) {
    if (!reader.Ok()) {
        if (problem) *problem = reader.Problem();
        return std::nullopt;
    }
    return record;
}

// A progress share that is not a number (a division by zero upstream) would be written as
// null and make the whole record unreadable next time; it is stored as no progress instead.
float StorableShare(float share) {
    return std::isfinite(share) ? share : 0.0f;
}

json::JArray IntsToJson(const std::array<int, StatisticsData::MODELS>& values) {
    json::JArray array;
    for (int value : values) array.Add(value);
    return array;
}

std::optional<dayData> DayDataFromJson(const json::JToken& token, const std::string& key,
                                       std::string* problem) {
    MemberReader reader(token, "day " + key);
    dayData day;
    reader.Read("pro", day.pro);
    reader.Read("level", day.level);
    reader.Read("isComplated", day.isComplated);
    return Finish(reader, day, problem);
}

}  // namespace

json::JObject DateTimeToJson(const DateTime& moment) {
    json::JObject object;
    object.Add("unixSeconds", static_cast<int64_t>(moment.unixSeconds));
    object.Add("utcOffsetSeconds", static_cast<int32_t>(moment.utcOffsetSeconds));
    return object;
}

std::optional<DateTime> DateTimeFromJson(const json::JToken& token, std::string* problem) {
    MemberReader reader(token, "the date-time");
    DateTime moment;
    reader.Read("unixSeconds", moment.unixSeconds, Long);
    int offset = 0;
    reader.Read("utcOffsetSeconds", offset);
    moment.utcOffsetSeconds = offset;
    if (reader.Ok() && !moment.IsPlausible()) reader.Fail("the date-time is out of range");
    return Finish(reader, moment, problem);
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

std::optional<SetData> SetDataFromJson(const json::JToken& token, std::string* problem,
                                       std::string* note) {
    MemberReader reader(token, "the settings record");
    SetData data;
    reader.Read("curLevel", data.curLevel);
    reader.Read("curMaxLevel", data.curMaxLevel);
    reader.Read("isPassAllLevels", data.isPassAllLevels);
    reader.Read("timer", data.timer);
    reader.Read("difficultyModel", data.difficultyModel);
    reader.Read("GameMode", data.GameMode);
    reader.Read("GameModeinSet", data.GameModeinSet);
    reader.Read("shouldPractise", data.shouldPractise);
    reader.Read("firstTip", data.firstTip);
    reader.Read("lastAD", data.lastAD);
    reader.Read("lastADfin", data.lastADfin);
    reader.Read("DailyChan", data.DailyChan);
    reader.Read("isFirstDay", data.isFirstDay);
    if (reader.Ok()) {
        std::string changed;
        for (auto [name, level] :
             {std::pair{"curLevel", &data.curLevel}, std::pair{"curMaxLevel", &data.curMaxLevel}}) {
            const int kept = std::clamp(*level, 1, LevelInfos::kLevelCount);
            if (kept == *level) continue;
            if (!changed.empty()) changed += ", ";
            changed +=
                std::string(name) + " " + std::to_string(*level) + " -> " + std::to_string(kept);
            *level = kept;
        }
        if (note && !changed.empty()) *note = "level numbers out of range: " + changed;
    }
    return Finish(reader, data, problem);
}

json::JObject StatisticsDataToJson(const StatisticsData& data) {
    json::JObject object;
    object.Add("games", IntsToJson(data.games));
    object.Add("bestt", IntsToJson(data.bestt));
    object.Add("avgt", IntsToJson(data.avgt));
    return object;
}

std::optional<StatisticsData> StatisticsDataFromJson(const json::JToken& token,
                                                     std::string* problem) {
    MemberReader reader(token, "the statistics record");
    StatisticsData data;
    reader.Read("games", data.games);
    reader.Read("bestt", data.bestt);
    reader.Read("avgt", data.avgt);
    return Finish(reader, data, problem);
}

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

std::optional<DailyChallengeData> DailyChallengeDataFromJson(const json::JToken& token,
                                                             std::string* problem) {
    MemberReader reader(token, "the daily-challenge record");
    DailyChallengeData data;
    json::JToken months = reader.Member("monthData");
    json::JToken days = reader.Member("dayData");
    if (reader.Ok() && (!months.IsObject() || !days.IsObject())) {
        reader.Fail("monthData and dayData of the daily-challenge record must be objects");
    }
    if (reader.Ok()) {
        const json::JObject monthObject = months.AsObject();
        for (const std::string& key : monthObject.Keys()) {
            auto count = fields::Int(monthObject[key]);
            if (!count) {
                reader.Fail("month " + key + " of the daily-challenge record is malformed");
                break;
            }
            data.monthData[key] = *count;
        }
    }
    if (reader.Ok()) {
        const json::JObject dayObject = days.AsObject();
        for (const std::string& key : dayObject.Keys()) {
            std::string why;
            auto day = DayDataFromJson(dayObject[key], key, &why);
            if (!day) {
                reader.Fail(why);
                break;
            }
            data.dayData[key] = *day;
        }
    }
    return Finish(reader, std::move(data), problem);
}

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

std::optional<LevelInfos> LevelInfosFromJson(const json::JToken& token, std::string* problem,
                                             std::string* note) {
    MemberReader reader(token, "the level records");
    LevelInfos data;
    json::JToken infos = reader.Member("infos");
    if (reader.Ok() && !infos.IsArray()) reader.Fail("infos of the level records is not a list");
    if (reader.Ok()) {
        int expected = 1;
        for (const json::JToken& item : infos.AsArray()) {
            MemberReader entry(item, "level entry " + std::to_string(expected));
            LevelInfomation info;
            entry.Read("LevelNo", info.LevelNo);
            entry.Read("isLocked", info.isLocked);
            entry.Read("pro", info.pro);
            if (entry.Ok() && info.LevelNo != expected) {
                entry.Fail("level entry " + std::to_string(expected) + " is numbered " +
                           std::to_string(info.LevelNo));
            }
            if (!entry.Ok()) {
                reader.Fail(entry.Problem());
                break;
            }
            data.infos.push_back(info);
            ++expected;
        }
    }
    if (reader.Ok() && data.infos.size() < static_cast<size_t>(LevelInfos::kLevelCount)) {
        if (note) {
            *note = "the level records hold " + std::to_string(data.infos.size()) +
                    " levels; the missing ones start locked";
        }
        for (int level = static_cast<int>(data.infos.size()) + 1; level <= LevelInfos::kLevelCount;
             ++level) {
            data.infos.push_back(LevelInfomation{level, true, 0});
        }
    }
    return Finish(reader, std::move(data), problem);
}

namespace {

template <class Record, class Read>
std::optional<Record> ParseThen(std::string_view text, std::string* problem, Read read) {
    json::JToken token;
    try {
        token = json::JToken::Parse(text);
    } catch (const std::exception& error) {
        if (problem) *problem = std::string("not JSON: ") + error.what();
        return std::nullopt;
    }
    return read(token);
}

}  // namespace

template <>
std::optional<SetData> RecordFromText<SetData>(std::string_view text, std::string* problem,
                                               std::string* note) {
    return ParseThen<SetData>(
        text, problem, [&](const json::JToken& t) { return SetDataFromJson(t, problem, note); });
}

template <>
std::optional<StatisticsData> RecordFromText<StatisticsData>(std::string_view text,
                                                             std::string* problem, std::string*) {
    return ParseThen<StatisticsData>(
        text, problem, [&](const json::JToken& t) { return StatisticsDataFromJson(t, problem); });
}

template <>
std::optional<DailyChallengeData> RecordFromText<DailyChallengeData>(std::string_view text,
                                                                     std::string* problem,
                                                                     std::string*) {
    return ParseThen<DailyChallengeData>(text, problem, [&](const json::JToken& t) {
        return DailyChallengeDataFromJson(t, problem);
    });
}

template <>
std::optional<LevelInfos> RecordFromText<LevelInfos>(std::string_view text, std::string* problem,
                                                     std::string* note) {
    return ParseThen<LevelInfos>(
        text, problem, [&](const json::JToken& t) { return LevelInfosFromJson(t, problem, note); });
}

std::string RecordToText(const SetData& data) {
    return SetDataToJson(data).ToString();
}
std::string RecordToText(const StatisticsData& data) {
    return StatisticsDataToJson(data).ToString();
}
std::string RecordToText(const DailyChallengeData& data) {
    return DailyChallengeDataToJson(data).ToString();
}
std::string RecordToText(const LevelInfos& data) {
    return LevelInfosToJson(data).ToString();
}

}  // namespace records
