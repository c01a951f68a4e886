// A stored record with one member missing or damaged keeps every other member as stored; the
// damaged one takes its new-record value and one note names it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerSettings.h"
#include "records/RecordJson.h"

namespace records {
namespace {

// One row of a damage table. spoil works on the JSON because a record in memory can neither lack a
// member nor hold one of another type; expect makes the matching change on the record itself.
template <class Record>
struct Damage {
    const char* what;
    std::function<void(json::JObject&)> spoil;  // applied to the stored record's JSON
    std::function<void(Record&)> expect;        // applied to the stored record: what comes back
    const char* noted;                          // the start of one of the notes
};

// Puts each note on a line of its own for a failure message; without notes the text is empty.
std::string Joined(const RecordNotes& notes) {
    std::string text;
    for (const std::string& note : notes) text += "\n  " + note;
    return text;
}

// Runs each case as store, spoil, read back, compare. The reader gets fresh as the source of
// replacement values, so a case can tell a value taken from there from one that was stored.
template <class Record>
void ExpectOnlyTheDamagedMemberIsLost(const Record& stored, const Record& fresh,
                                      const std::vector<Damage<Record>>& cases) {
    for (const Damage<Record>& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so one case's damage does not carry over into the next.
        json::JObject object = json::JObject::Parse(RecordToText(stored));
        c.spoil(object);
        std::string problem;
        RecordNotes notes;
        const auto back = RecordFromText(object.ToString(), fresh, &problem, &notes);
        ASSERT_TRUE(back) << problem;
        Record expected = stored;
        c.expect(expected);
        // Comparing the written texts covers every stored member at once, so damage that spreads
        // to a neighbouring member fails here too.
        EXPECT_EQ(RecordToText(*back), RecordToText(expected));
        bool found = false;
        for (const std::string& note : notes) found = found || note.rfind(c.noted, 0) == 0;
        EXPECT_TRUE(found) << "no note starts with \"" << c.noted << "\":" << Joined(notes);
    }
}

// Differs in both instant and offset from each moment in PlayerSettings, so a part taken from the
// new record cannot be mistaken for a stored one.
const DateTime kFreshNow{1800000000, 7200};

using test_support::PlayerSettings;

TEST(RecordMembers, EachSettingMissingOrOfAnotherTypeTakesItsNewRecordValue) {
    const SetData stored = PlayerSettings();
    const SetData fresh = SetData::New(kFreshNow);
    const json::JObject freshObject = SetDataToJson(fresh);
    // The names come from the written record itself, so a member added to the settings is tested
    // without a change here. Each one is tried twice, missing and of another type.
    for (const std::string& name : SetDataToJson(stored).Keys()) {
        // Another type for each member: text for a number, a number for a flag, text for a
        // date-time object.
        const json::JToken member = SetDataToJson(stored)[name];
        // Both wrong values look convertible on purpose: 1 must not be read as true, nor the text
        // "37" as the number 37.
        const json::JToken wrong = member.IsBool() ? json::JToken(1) : json::JToken("37");
        for (bool missing : {true, false}) {
            SCOPED_TRACE(name + (missing ? " missing" : " of another type"));
            json::JObject object = SetDataToJson(stored);
            if (missing) {
                object.Remove(name);
            } else {
                object.Set(name, wrong);
            }
            std::string problem;
            RecordNotes notes;
            const auto back = RecordFromText(object.ToString(), fresh, &problem, &notes);
            ASSERT_TRUE(back) << problem;
            json::JObject expected = SetDataToJson(stored);
            // The expected record is the stored one with this single member swapped for the new
            // record's. For a moment that means instant and offset together.
            expected.Set(name, freshObject[name].Copy());
            EXPECT_EQ(RecordToText(*back), expected.ToString());
            // Exactly one note, also for a moment that is missing as a whole: its two parts are
            // not reported one by one.
            ASSERT_EQ(notes.size(), 1u) << Joined(notes);
            // For another type the start ends after "is ", because the wording that follows
            // depends on the value found.
            const std::string start = "member " + name + " is " + (missing ? "missing" : "");
            EXPECT_EQ(notes[0].rfind(start, 0), 0u) << notes[0];
            EXPECT_NE(notes[0].find("it takes"), std::string::npos) << notes[0];
        }
    }
}

// A moment's two parts are judged apart. When lastAD loses its instant it becomes 1800000000 but
// keeps its stored offset 19800. Only a value that is no object replaces both parts, even if the
// number equals the stored instant.
TEST(RecordMembers, MomentsAreReadMemberByMember) {
    const SetData stored = PlayerSettings();
    const SetData fresh = SetData::New(kFreshNow);
    // The out-of-range values are of the right type but still refused: an offset of 90000 s is 25
    // hours, and 1e300 is far beyond a 64-bit count of seconds, which ends near 9.2e18.
    ExpectOnlyTheDamagedMemberIsLost<SetData>(
        stored, fresh,
        {
            {"instant missing",
             [](json::JObject& o) { o["lastAD"].AsObject().Remove("unixSeconds"); },
             [&](SetData& d) { d.lastAD.unixSeconds = fresh.lastAD.unixSeconds; },
             "member lastAD.unixSeconds is missing; it takes 1800000000"},
            {"offset beyond any zone",
             [](json::JObject& o) { o["lastADfin"].Set("utcOffsetSeconds", 90000); },
             [&](SetData& d) { d.lastADfin.utcOffsetSeconds = fresh.lastADfin.utcOffsetSeconds; },
             "member lastADfin.utcOffsetSeconds is 90000, not an offset"},
            {"instant beyond the calendar",
             [](json::JObject& o) { o["DailyChan"].Set("unixSeconds", 1e300); },
             [&](SetData& d) { d.DailyChan.unixSeconds = fresh.DailyChan.unixSeconds; },
             "member DailyChan.unixSeconds is"},
            {"a plain number for a moment", [](json::JObject& o) { o.Set("lastAD", 1709800245); },
             [&](SetData& d) { d.lastAD = fresh.lastAD; },
             "member lastAD is 1709800245, not a date-time object"},
        });
}

// The replacement depends on the list: a lost tier of bestt takes 2147483647, one of avgt takes 0.
// A fifth value is noted and dropped while the first four stay, so that case expects no change.
TEST(RecordMembers, StatisticsAreReadTierByTier) {
    StatisticsData stored;
    stored.games = {1, 2, 3, 4};
    stored.bestt = {50, 60, 70, 80};
    stored.avgt = {55, 66, 77, 88};
    const StatisticsData fresh;
    ExpectOnlyTheDamagedMemberIsLost<StatisticsData>(
        stored, fresh,
        {
            {"list missing", [](json::JObject& o) { o.Remove("games"); },
             [](StatisticsData& d) {
                 // A list missing as a whole resets all four tiers; a short one loses only the
                 // tiers it lacks.
                 d.games = {0, 0, 0, 0};
             },
             "member games is missing"},
            {"no list", [](json::JObject& o) { o.Set("bestt", "fast"); },
             [&](StatisticsData& d) { d.bestt = fresh.bestt; },
             "member bestt is \"fast\", not a list of 4 integers"},
            {"one tier of another type", [](json::JObject& o) { o["avgt"].AsArray().Set(2, "7"); },
             [](StatisticsData& d) { d.avgt[2] = 0; },
             "member avgt[2] is \"7\", not an integer; it takes 0"},
            {"a short list", [](json::JObject& o) { o["bestt"].AsArray().RemoveAt(3); },
             [](StatisticsData& d) { d.bestt[3] = StatisticsData::kNoBestTime; },
             "member bestt[3] is missing; it takes 2147483647"},
            {"a long list", [](json::JObject& o) { o["games"].AsArray().Add(9); },
             [](StatisticsData&) {}, "member games holds 5 values"},
        });
}

// The month counts must equal the completed days: 2024-3 has two (the 7th and 8th, not the 9th)
// and 2024-4 has one. Cases that count the months again expect the stored counts back, so change
// days and counts together.
DailyChallengeData PlayerDays() {
    DailyChallengeData data;
    data.monthData = {{"2024-3", 2}, {"2024-4", 1}};
    data.dayData["2024-3-7"] = dayData{1.0f, 5, true};
    data.dayData["2024-3-8"] = dayData{1.0f, 0, true};
    data.dayData["2024-3-9"] = dayData{0.5f, 0, false};
    data.dayData["2024-4-1"] = dayData{1.0f, 0, true};
    return data;
}

// Days and month counts are repaired separately. A count that cannot be read is rebuilt from the
// completed days, so "two" for 2024-3 becomes 2 again. A readable count is kept even when its days
// are damaged: with the 7th no longer completed, 2024-3 still says 2.
TEST(RecordMembers, DailyChallengeDaysAndMonthsAreReadOneByOne) {
    ExpectOnlyTheDamagedMemberIsLost<DailyChallengeData>(
        PlayerDays(), DailyChallengeData{},
        {
            {"a day's share missing",
             [](json::JObject& o) { o["dayData"]["2024-3-9"].AsObject().Remove("pro"); },
             [](DailyChallengeData& d) { d.dayData["2024-3-9"].pro = 0; },
             "member dayData.2024-3-9.pro is missing; it takes 0"},
            {"a day's flag of another type",
             [](json::JObject& o) { o["dayData"]["2024-3-7"].Set("isComplated", "yes"); },
             [](DailyChallengeData& d) { d.dayData["2024-3-7"].isComplated = false; },
             "member dayData.2024-3-7.isComplated is \"yes\", not a boolean; it takes false"},
            {"a day that is no record", [](json::JObject& o) { o["dayData"].Set("2024-3-8", 7); },
             [](DailyChallengeData& d) { d.dayData["2024-3-8"] = dayData{}; },
             "member dayData.2024-3-8 is 7, not a day record"},
            {"no day records", [](json::JObject& o) { o.Remove("dayData"); },
             [](DailyChallengeData& d) { d.dayData.clear(); }, "member dayData is missing"},
            // The days won say what a month count was.
            {"a month count of another type",
             [](json::JObject& o) { o["monthData"].Set("2024-3", "two"); },
             [](DailyChallengeData&) {},
             "member monthData.2024-3 is \"two\", not an integer; it is counted again from the "
             "day records: 2"},
            {"no month counts", [](json::JObject& o) { o.Remove("monthData"); },
             [](DailyChallengeData&) {}, "member monthData is missing"},
            {"month counts of another type", [](json::JObject& o) { o.Set("monthData", true); },
             [](DailyChallengeData&) {}, "member monthData is true, not an object"},
        });
}

// Levels 1 to 36 are unlocked with a full share; infos[36], level 37, has half a share and stays
// locked. The entries damaged below thus hold values that a new record would not have.
LevelInfos PlayerLevels() {
    LevelInfos data = LevelInfos::New();
    for (int k = 0; k < 36; ++k) {
        data.infos[k].isLocked = false;
        data.infos[k].pro = 1;
    }
    data.infos[36].pro = 0.5f;
    return data;
}

// An entry's level number follows from its place in the list, not from the text: infos[10] is
// level 11 even if 99 is stored. Cases that damage only the number therefore expect an unchanged
// record, with just a note.
TEST(RecordMembers, LevelEntriesAreReadMemberByMember) {
    // What infos[3] becomes when its entry is unusable: level 4, locked, no share.
    const LevelInfomation fresh4{4, true, 0};
    // A lock that cannot be read falls back to locked, although level 6 (infos[5]) was stored
    // unlocked. If the list itself is missing or no list, all entries are new ones.
    ExpectOnlyTheDamagedMemberIsLost<LevelInfos>(
        PlayerLevels(), LevelInfos::New(),
        {
            {"a share missing", [](json::JObject& o) { o["infos"][36].AsObject().Remove("pro"); },
             [](LevelInfos& d) { d.infos[36].pro = 0; },
             "member infos[36].pro is missing; it takes 0"},
            {"a lock of another type", [](json::JObject& o) { o["infos"][5].Set("isLocked", 0); },
             [](LevelInfos& d) { d.infos[5].isLocked = true; },
             "member infos[5].isLocked is 0, not a boolean; it takes true"},
            {"a number missing",
             [](json::JObject& o) { o["infos"][20].AsObject().Remove("LevelNo"); },
             [](LevelInfos&) {}, "member infos[20].LevelNo is missing; it takes 21"},
            {"a number that is not its place",
             [](json::JObject& o) { o["infos"][10].Set("LevelNo", 99); }, [](LevelInfos&) {},
             "member infos[10].LevelNo is 99; the entry is level 11"},
            {"an entry that is no object",
             [](json::JObject& o) { o["infos"].AsArray().Set(3, "x"); },
             [&](LevelInfos& d) { d.infos[3] = fresh4; },
             "member infos[3] is \"x\", not a level entry"},
            {"no list", [](json::JObject& o) { o.Set("infos", json::JObject()); },
             [](LevelInfos& d) { d = LevelInfos::New(); }, "member infos is {}, not a list"},
            {"no entries at all", [](json::JObject& o) { o.Remove("infos"); },
             [](LevelInfos& d) { d = LevelInfos::New(); }, "member infos is missing"},
        });
}

}  // namespace
}  // namespace records
