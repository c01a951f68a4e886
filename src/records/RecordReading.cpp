// Reading the four records member by member (see RecordJson.h).
#include <algorithm>
#include <cmath>
#include <variant>

#include "model/data/JsonFields.h"
#include "model/data/MemberDefaults.h"
#include "records/RecordJson.h"

namespace records {

namespace {

namespace fields = model::jsonfields;
using fields::ElementPath;
using fields::MemberDefaults;
using fields::MemberPath;

constexpr const char* kInteger = "an integer";
constexpr const char* kBoolean = "a boolean";
constexpr const char* kNumber = "a number";

// The result only goes into a note for the log and is not parsed again, so plain ToString will do.
std::string ValueText(const DateTime& moment) {
    return DateTimeToJson(moment).ToString();
}

// Unix seconds within the calendar's years; integral floating values are accepted.
std::optional<std::int64_t> UnixSeconds(const json::JToken& token) {
    if (!token.IsNumber()) return std::nullopt;
    // The scalar may hold a 32-bit integer, a 64-bit integer or a floating value, depending on how
    // the number was written. Both integer widths are widened to 64 bits; what is left is read as
    // a double.
    const json::JScalar value = token.AsValue();
    std::int64_t seconds = 0;
    if (auto* i = std::get_if<int32_t>(&value)) {
        seconds = *i;
    } else if (auto* l = std::get_if<int64_t>(&value)) {
        seconds = *l;
    } else {
        // A whole value such as 1709800245.0 is accepted, while 1709800245.5 fails the floor
        // comparison and is refused rather than rounded.
        const double d = token.AsDouble();
        // Checked before the conversion, which is undefined out of range.
        if (!std::isfinite(d) || std::floor(d) != d || d < DateTime::kMinUnixSeconds ||
            d > DateTime::kMaxUnixSeconds) {
            return std::nullopt;
        }
        seconds = static_cast<std::int64_t>(d);
    }
    // The integer branches have not been checked against the calendar yet, so this is their only
    // range test; a value from the floating branch passes it a second time.
    if (seconds < DateTime::kMinUnixSeconds || seconds > DateTime::kMaxUnixSeconds) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<std::int32_t> UtcOffset(const json::JToken& token) {
    auto offset = fields::Int(token);
    if (!offset || std::abs(*offset) > DateTime::kMaxOffsetSeconds) return std::nullopt;
    return *offset;
}

// Returning nullopt_t lets each reader return this call directly, whatever its optional holds. A
// null `problem` means the caller does not want the reason.
std::nullopt_t Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

// Member `name` of `object` as a nested object; none, noted with `taken`, when it is missing
// or is no object.
std::optional<json::JObject> NestedObject(MemberDefaults& defaults, const json::JObject& object,
                                          std::string_view parent, std::string_view name,
                                          std::string_view expected, std::string_view taken) {
    // Find receives `taken` for a missing member; a member that is present but of another type has
    // to be reported separately below. Both cases give the caller the same empty result, so it
    // must not report again.
    auto found = defaults.Find(object, parent, name, taken);
    if (!found) return std::nullopt;
    if (!found->IsObject()) {
        defaults.Unreadable(MemberPath(parent, name), *found, expected, taken);
        return std::nullopt;
    }
    return found->AsObject();
}

// A moment's two members are read each on its own: an intact instant is kept even when its
// zone offset is damaged.
void ReadMoment(MemberDefaults& defaults, const json::JObject& object, std::string_view name,
                DateTime& moment) {
    // `moment` still holds the new-record value here, so the note shows exactly what is kept if
    // the object cannot be used. The text has to be built before the reads below change the
    // moment.
    auto members = NestedObject(defaults, object, "", name, "a date-time object",
                                "it takes " + ValueText(moment));
    if (!members) return;
    // `name` serves as the parent path, which gives notes such as "lastAD.unixSeconds". With a
    // good instant of 1709800245 and a text for the offset, the instant is taken and the offset
    // keeps its new-record value.
    defaults.Read(*members, name, "unixSeconds", moment.unixSeconds, UnixSeconds,
                  "Unix seconds within the years 1 to 9999");
    defaults.Read(*members, name, "utcOffsetSeconds", moment.utcOffsetSeconds, UtcOffset,
                  "an offset of at most 18 hours");
}

// Brings both level numbers into 1..kLevelCount, writing through pointers into `data`. With 400
// levels, a stored 0 becomes 1 and 401 becomes 400, each with its own note; a number in range
// passes silently. The two are handled separately, so nothing here makes curLevel stay at or below
// curMaxLevel.
void KeepLevelNumbersInRange(SetData& data, MemberDefaults& defaults) {
    for (auto [name, level] :
         {std::pair{"curLevel", &data.curLevel}, std::pair{"curMaxLevel", &data.curMaxLevel}}) {
        const int kept = std::clamp(*level, 1, LevelInfos::kLevelCount);
        if (kept == *level) continue;
        defaults.Note("member " + std::string(name) + " is " + std::to_string(*level) +
                      ", outside the levels 1.." + std::to_string(LevelInfos::kLevelCount) +
                      "; it takes " + std::to_string(kept));
        *level = kept;
    }
}

// Reads one number per tier over the new-record values already in `values`, so a bad element costs
// only its own slot. For [5,"x",2], slot 0 takes 5, slot 1 keeps its value and is noted as
// unreadable, slot 2 takes 2, and slot 3 keeps its value and is noted as missing.
void ReadTierList(MemberDefaults& defaults, const json::JObject& object, std::string_view name,
                  std::array<int, StatisticsData::MODELS>& values) {
    constexpr int kCount = StatisticsData::MODELS;
    auto found = defaults.Find(object, "", name, "it takes its new-record values");
    if (!found) return;
    if (!found->IsArray()) {
        defaults.Unreadable(name, *found, "a list of 4 integers", "it takes its new-record values");
        return;
    }
    const json::JArray list = found->AsArray();
    for (int k = 0; k < kCount; ++k) {
        const std::string path = ElementPath(name, k);
        // The length is tested before list[k] is touched, so a short list is reported as missing
        // elements and is not indexed past its end.
        if (k >= list.Count()) {
            defaults.Missing(path, "it takes " + fields::ValueText(values[k]));
        } else {
            defaults.Take(path, list[k], values[k], fields::Int, kInteger);
        }
    }
    // Extra values are not carried along: the array has no room for them, so the next save writes
    // the list without them.
    if (list.Count() > kCount) {
        defaults.Note("member " + std::string(name) + " holds " + std::to_string(list.Count()) +
                      " values; those past the 4 tiers are passed over");
    }
}

// Days whose challenge was won, of month key "2024-3" (day keys "2024-3-7").
int CompletedDays(const DailyChallengeData& data, const std::string& monthKey) {
    // The closing dash keeps neighbouring months apart: without it, "2024-1" would also match
    // "2024-12-5".
    const std::string prefix = monthKey + "-";
    int count = 0;
    for (const auto& [key, day] : data.dayData) {
        // rfind with position 0 is a starts-with test. What follows the prefix must hold no
        // further dash, so "2024-3-7" counts for "2024-3", while the key "2024" does not collect
        // it, because "3-7" still has one.
        if (day.isComplated && key.rfind(prefix, 0) == 0 &&
            key.find('-', prefix.size()) == std::string::npos) {
            ++count;
        }
    }
    return count;
}

void ReadDays(MemberDefaults& defaults, const json::JObject& object, DailyChallengeData& data) {
    auto days = NestedObject(defaults, object, "", "dayData", "an object of day records",
                             "it holds no days");
    if (!days) return;
    // Keys are taken as stored, with no check that they form a date; one that does not fit the
    // pattern is kept and saved again, but CompletedDays will not match it to a usual month key.
    for (const std::string& key : days->Keys()) {
        const std::string path = MemberPath("dayData", key);
        // The entry is created before its content is checked, so an unreadable day still ends up
        // as a new day record, as the note below says. The reference is used only within this
        // pass, before another key is inserted.
        dayData& day = data.dayData[key];
        const json::JToken found = (*days)[key];
        if (!found.IsObject()) {
            defaults.Unreadable(path, found, "a day record", "it takes a new day record");
            continue;
        }
        const json::JObject members = found.AsObject();
        defaults.Read(members, path, "pro", day.pro, fields::Float, kNumber);
        defaults.Read(members, path, "level", day.level, fields::Int, kInteger);
        defaults.Read(members, path, "isComplated", day.isComplated, fields::Bool, kBoolean);
    }
}

// Month counts after the days: one that cannot be read is counted again from them.
void ReadMonths(MemberDefaults& defaults, const json::JObject& object, DailyChallengeData& data) {
    constexpr const char* kRecounted = "it is counted again from the day records";
    auto months =
        NestedObject(defaults, object, "", "monthData", "an object of month counts", kRecounted);
    // With no usable month object, the months are found from the days first and counted second. If
    // "2024-3-7" and "2024-3-9" are won and "2024-4-1" is not, the result is "2024-3" with 2 and
    // no entry for April.
    if (!months) {
        for (const auto& [key, day] : data.dayData) {
            // Cutting at the last dash turns the day key "2024-3-7" into the month key "2024-3"; a
            // key without a dash names no month and is left out.
            const size_t dash = key.rfind('-');
            if (day.isComplated && dash != std::string::npos) {
                // The 0 only reserves the key, and emplace does nothing for a month already
                // present; the loop below puts in the real count.
                data.monthData.emplace(key.substr(0, dash), 0);
            }
        }
        for (auto& [key, count] : data.monthData) count = CompletedDays(data, key);
        return;
    }
    for (const std::string& key : months->Keys()) {
        const json::JToken found = (*months)[key];
        if (auto count = fields::Int(found)) {
            data.monthData[key] = *count;
            continue;
        }
        // Counted before the note is written, so that the note can show the number the month
        // receives.
        const int recounted = CompletedDays(data, key);
        defaults.Unreadable(MemberPath("monthData", key), found, kInteger,
                            std::string(kRecounted) + ": " + std::to_string(recounted));
        data.monthData[key] = recounted;
    }
}

// Gives the starting entry for a place in the list, from `fresh` when it reaches that far. Past
// its end the entry is built here with the same values LevelInfos::New() uses: the level number is
// index + 1, locked, with no progress.
LevelInfomation NewLevelEntry(const LevelInfos& fresh, int index) {
    if (index < static_cast<int>(fresh.infos.size())) return fresh.infos[index];
    return LevelInfomation{index + 1, true, 0};
}

// `info` arrives as the new entry for this place and is overwritten member by member, so leaving
// early keeps it whole and locked.
void ReadLevelEntry(MemberDefaults& defaults, const json::JToken& found, int index,
                    LevelInfomation& info) {
    const std::string path = ElementPath("infos", index);
    if (!found.IsObject()) {
        defaults.Unreadable(path, found, "a level entry", "it takes a new locked entry");
        return;
    }
    const json::JObject members = found.AsObject();
    // The stored number goes into a local, so it never replaces info.LevelNo. Starting it at the
    // expected value means a missing or unreadable LevelNo cannot look like a mismatch. At
    // infos[36] a stored 40 is noted, and the entry stays level 37.
    int number = info.LevelNo;
    if (defaults.Read(members, path, "LevelNo", number, fields::Int, kInteger) &&
        number != info.LevelNo) {
        defaults.Note("member " + MemberPath(path, "LevelNo") + " is " + std::to_string(number) +
                      "; the entry is level " + std::to_string(info.LevelNo) + " by its place");
    }
    defaults.Read(members, path, "isLocked", info.isLocked, fields::Bool, kBoolean);
    defaults.Read(members, path, "pro", info.pro, fields::Float, kNumber);
}

}  // namespace

std::optional<SetData> SetDataFromJson(const json::JToken& token, const SetData& fresh,
                                       std::string* problem, RecordNotes* notes) {
    if (!token.IsObject()) return Refuse(problem, "the settings record is not a JSON object");
    const json::JObject object = token.AsObject();
    MemberDefaults defaults(notes);
    // Starting from a copy of `fresh` is what gives a member its new-record value when its read
    // fails: the read simply leaves the field alone.
    SetData data = fresh;
    defaults.Read(object, "", "curLevel", data.curLevel, fields::Int, kInteger);
    defaults.Read(object, "", "curMaxLevel", data.curMaxLevel, fields::Int, kInteger);
    defaults.Read(object, "", "isPassAllLevels", data.isPassAllLevels, fields::Bool, kBoolean);
    defaults.Read(object, "", "timer", data.timer, fields::Bool, kBoolean);
    defaults.Read(object, "", "difficultyModel", data.difficultyModel, fields::Int, kInteger);
    defaults.Read(object, "", "GameMode", data.GameMode, fields::Int, kInteger);
    defaults.Read(object, "", "GameModeinSet", data.GameModeinSet, fields::Int, kInteger);
    defaults.Read(object, "", "shouldPractise", data.shouldPractise, fields::Bool, kBoolean);
    defaults.Read(object, "", "firstTip", data.firstTip, fields::Bool, kBoolean);
    ReadMoment(defaults, object, "lastAD", data.lastAD);
    ReadMoment(defaults, object, "lastADfin", data.lastADfin);
    ReadMoment(defaults, object, "DailyChan", data.DailyChan);
    defaults.Read(object, "", "isFirstDay", data.isFirstDay, fields::Bool, kBoolean);
    // Runs after the reads because it checks the values they took; a number out of range is a
    // valid integer to fields::Int and gets through until here.
    KeepLevelNumbersInRange(data, defaults);
    return data;
}

std::optional<StatisticsData> StatisticsDataFromJson(const json::JToken& token,
                                                     const StatisticsData& fresh,
                                                     std::string* problem, RecordNotes* notes) {
    if (!token.IsObject()) return Refuse(problem, "the statistics record is not a JSON object");
    const json::JObject object = token.AsObject();
    MemberDefaults defaults(notes);
    // The copy fills all the tiers first, so ReadTierList can skip a slot or a whole list and
    // leave valid values behind.
    StatisticsData data = fresh;
    ReadTierList(defaults, object, "games", data.games);
    ReadTierList(defaults, object, "bestt", data.bestt);
    ReadTierList(defaults, object, "avgt", data.avgt);
    return data;
}

std::optional<DailyChallengeData> DailyChallengeDataFromJson(const json::JToken& token,
                                                             const DailyChallengeData& fresh,
                                                             std::string* problem,
                                                             RecordNotes* notes) {
    if (!token.IsObject()) {
        return Refuse(problem, "the daily-challenge record is not a JSON object");
    }
    const json::JObject object = token.AsObject();
    MemberDefaults defaults(notes);
    DailyChallengeData data = fresh;
    // The days come first: ReadMonths counts from them, and in the other order a damaged month
    // count would be rebuilt without the stored days.
    ReadDays(defaults, object, data);
    ReadMonths(defaults, object, data);
    return data;
}

std::optional<LevelInfos> LevelInfosFromJson(const json::JToken& token, const LevelInfos& fresh,
                                             std::string* problem, RecordNotes* notes) {
    if (!token.IsObject()) return Refuse(problem, "the level records are not a JSON object");
    const json::JObject object = token.AsObject();
    MemberDefaults defaults(notes);
    constexpr const char* kAllNew = "every level takes a new locked entry";
    auto found = defaults.Find(object, "", "infos", kAllNew);
    // Returning `fresh` counts as a successful read, unlike Refuse, so PlayerRecords::Load logs
    // the note but keeps no backup copy of the text.
    if (!found) return fresh;
    if (!found->IsArray()) {
        defaults.Unreadable("infos", *found, "a list of level entries", kAllNew);
        return fresh;
    }
    // Starts empty, unlike the other readers, because entries are appended by place; `fresh` comes
    // in through NewLevelEntry.
    LevelInfos data;
    for (const json::JToken& item : found->AsArray()) {
        // The size before the append is the place of this item. Even an unreadable item is
        // appended, since dropping it would shift all later levels down by one.
        const int index = static_cast<int>(data.infos.size());
        LevelInfomation info = NewLevelEntry(fresh, index);
        ReadLevelEntry(defaults, item, index, info);
        data.infos.push_back(info);
    }
    // Taken before the filling below makes the list longer. With 390 stored entries the loop adds
    // places 390 to 399, which are levels 391 to 400. A list longer than kLevelCount is neither
    // cut nor noted.
    const size_t read = data.infos.size();
    if (read < static_cast<size_t>(LevelInfos::kLevelCount)) {
        defaults.Note("the level records hold " + std::to_string(read) +
                      " levels; the missing ones start locked");
        for (int index = static_cast<int>(read); index < LevelInfos::kLevelCount; ++index) {
            data.infos.push_back(NewLevelEntry(fresh, index));
        }
    }
    return data;
}

}  // namespace records
