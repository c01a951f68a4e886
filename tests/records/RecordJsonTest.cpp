/*
 * Builds records in memory, writes them with RecordToText and reads them back with RecordFromText,
 * or hands the reader text made by hand. The tests keep two outcomes apart: an empty result means
 * the whole text was refused and problem holds the reason, while notes name single values replaced
 * in a record that was still read. Round trips compare member by member, and most also pin the
 * exact spelling of part of the text, since records already stored depend on it. The last tests
 * feed in text cut or changed byte by byte and numbers JSON cannot spell.
 */
#include "records/RecordJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PlayerSettings.h"

namespace records {
namespace {

// The names are compared as an ordered list, so a member that is renamed, added, dropped or moved
// fails the test, not just one that is lost.
std::vector<std::string> MemberNames(const std::string& text) {
    return json::JObject::Parse(text).Keys();
}

TEST(RecordJsonTest, SettingsRecordRoundTripsFieldForField) {
    const SetData data = test_support::PlayerSettings();

    const std::string text = RecordToText(data);
    EXPECT_EQ(
        MemberNames(text),
        (std::vector<std::string>{"curLevel", "curMaxLevel", "isPassAllLevels", "timer",
                                  "difficultyModel", "GameMode", "GameModeinSet", "shouldPractise",
                                  "firstTip", "lastAD", "lastADfin", "DailyChan", "isFirstDay"}));
    // A moment is stored as one nested object holding the instant and the offset apart. The offset
    // is in seconds: 5 h 30 min is 5 * 3600 + 1800 = 19800, which a count of whole hours could not
    // hold.
    EXPECT_NE(text.find(R"("lastAD":{"unixSeconds":1709800245,"utcOffsetSeconds":19800})"),
              std::string::npos)
        << text;

    std::string problem;
    const auto back = RecordFromText<SetData>(text, &problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->curLevel, 37);
    EXPECT_EQ(back->curMaxLevel, 38);
    EXPECT_TRUE(back->isPassAllLevels);
    EXPECT_TRUE(back->timer);
    EXPECT_EQ(back->difficultyModel, 2);
    EXPECT_EQ(back->GameMode, 3);
    EXPECT_EQ(back->GameModeinSet, 2);
    EXPECT_FALSE(back->shouldPractise);
    EXPECT_FALSE(back->firstTip);
    EXPECT_FALSE(back->isFirstDay);
    // Instants and offsets both come back exactly (== compares instants only).
    for (auto [a, b] : {std::pair{back->lastAD, data.lastAD},
                        {back->lastADfin, data.lastADfin},
                        {back->DailyChan, data.DailyChan}}) {
        EXPECT_EQ(a.unixSeconds, b.unixSeconds);
        EXPECT_EQ(a.utcOffsetSeconds, b.utcOffsetSeconds);
    }
}

TEST(RecordJsonTest, OtherRecordsRoundTrip) {
    StatisticsData stats;
    stats.games = {1, 2, 3, 40000};
    // 2147483647 is the value of a tier without a best time. It is also the largest 32-bit int, so
    // it must pass through the text without rounding or overflow.
    stats.bestt = {12, 2147483647, 0, 99};
    stats.avgt = {13, 0, 7, 120};
    const std::string statsText = RecordToText(stats);
    EXPECT_EQ(MemberNames(statsText), (std::vector<std::string>{"games", "bestt", "avgt"}));
    // The caller may pass nullptr when it does not want the reason for a refusal.
    const auto statsBack = RecordFromText<StatisticsData>(statsText, nullptr);
    ASSERT_TRUE(statsBack);
    EXPECT_EQ(statsBack->games, stats.games);
    EXPECT_EQ(statsBack->bestt, stats.bestt);
    EXPECT_EQ(statsBack->avgt, stats.avgt);

    DailyChallengeData daily;
    daily.MonthDataAdd(2024, 12);
    // Called for its side effect: asking about a month with no entry creates one with count 0. The
    // record thus holds a counted month (2024-12 with 1) and an empty one (2025-1 with 0), and
    // both must come back.
    daily.GetMothData(2025, 1);
    daily.GetDayData(2024, 12, 31) = dayData{1.0f, 12, true};
    daily.GetDayData(2025, 1, 1) = dayData{0.37f, 0, false};
    const std::string dailyText = RecordToText(daily);
    EXPECT_EQ(MemberNames(dailyText), (std::vector<std::string>{"monthData", "dayData"}));
    // The float 0.37f is written with the short digits 0.37, not with the longer expansion of its
    // nearest binary value. The key has no leading zeros: 2025-1-1, not 2025-01-01.
    EXPECT_NE(dailyText.find(R"("2025-1-1":{"pro":0.37,"level":0,"isComplated":false})"),
              std::string::npos)
        << dailyText;
    const auto dailyBack = RecordFromText<DailyChallengeData>(dailyText, nullptr);
    ASSERT_TRUE(dailyBack);
    EXPECT_EQ(dailyBack->monthData, daily.monthData);
    ASSERT_EQ(dailyBack->dayData.size(), 2u);
    for (const auto& [key, day] : daily.dayData) {
        const dayData& got = dailyBack->dayData.at(key);
        // Exact equality is meant here: the digits written must be enough to give back the very
        // same float.
        EXPECT_EQ(got.pro, day.pro) << key;
        EXPECT_EQ(got.level, day.level) << key;
        EXPECT_EQ(got.isComplated, day.isComplated) << key;
    }

    LevelInfos levels = LevelInfos::New();
    levels.infos[0].isLocked = false;
    levels.infos[0].pro = 1;
    // SetPro takes a level number counted from 1, so this changes infos[399], the last entry.
    levels.SetPro(400, 0.123f);
    const std::string levelText = RecordToText(levels);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. A
    // whole share is written as 1.0, with its decimal point.
    EXPECT_EQ(levelText.rfind(R"({"infos":[{"LevelNo":1,"isLocked":false,"pro":1.0})", 0), 0u);
    RecordNotes notes;
    const auto levelsBack = RecordFromText<LevelInfos>(levelText, nullptr, &notes);
    ASSERT_TRUE(levelsBack);
    // The message after << is evaluated only when the check fails, so notes.front() is not called
    // on an empty list.
    EXPECT_TRUE(notes.empty()) << notes.front();
    ASSERT_EQ(levelsBack->infos.size(), 400u);
    for (size_t k = 0; k < 400; ++k) {
        EXPECT_EQ(levelsBack->infos[k].LevelNo, levels.infos[k].LevelNo);
        EXPECT_EQ(levelsBack->infos[k].isLocked, levels.infos[k].isLocked);
        EXPECT_EQ(levelsBack->infos[k].pro, levels.infos[k].pro);
    }
}

// Only a record that is no JSON object at all is refused; the reason says why.
TEST(RecordJsonTest, RecordsThatAreNoObjectAreRefused) {
    // The texts are nothing at all, an object cut short, four valid JSON values that are not
    // objects (a list, null, a number and a string) and bytes that are no JSON.
    for (const std::string text :
         {"", "{\"curLevel\":1,", "[1,2,3]", "null", "37", "\"x\"", "\x01\xff not json"}) {
        SCOPED_TRACE(text);
        std::string problem;
        EXPECT_FALSE(RecordFromText<SetData>(text, &problem));
        EXPECT_FALSE(problem.empty());
        // Cleared before each reader, or a reason left by the one before would pass for this
        // one's.
        problem.clear();
        EXPECT_FALSE(RecordFromText<StatisticsData>(text, &problem));
        EXPECT_FALSE(problem.empty());
        problem.clear();
        EXPECT_FALSE(RecordFromText<DailyChallengeData>(text, &problem));
        EXPECT_FALSE(problem.empty());
        problem.clear();
        EXPECT_FALSE(RecordFromText<LevelInfos>(text, &problem));
        EXPECT_FALSE(problem.empty());
    }
    // Members the record does not know are passed over, silently.
    std::string problem;
    RecordNotes notes;
    std::string text = RecordToText(SetData::New(DateTime{1709800245, 3600}));
    // Position 1 is just behind the opening brace, so the unknown member becomes the first one and
    // its trailing comma joins it to the rest.
    text.insert(1, "\"later\":[1],");
    EXPECT_TRUE(RecordFromText<SetData>(text, &problem, &notes)) << problem;
    EXPECT_TRUE(notes.empty()) << notes.front();
}

TEST(RecordJsonTest, ShortLevelListIsFilledUpWithLockedLevels) {
    RecordNotes notes;
    const auto levels = RecordFromText<LevelInfos>(
        R"({"infos":[{"LevelNo":1,"isLocked":false,"pro":1},{"LevelNo":2,"isLocked":false,"pro":0.5}]})",
        nullptr, &notes);
    ASSERT_TRUE(levels);
    // The 398 absent entries give one note for the list, not one each; the note says how many
    // levels were found.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("2 levels"), std::string::npos) << notes[0];
    ASSERT_EQ(levels->infos.size(), 400u);
    EXPECT_FALSE(levels->infos[1].isLocked);
    EXPECT_EQ(levels->infos[1].pro, 0.5f);
    // Filled entries carry on the numbering by place: infos[2] is level 3, locked like a new one,
    // while the two stored entries keep their own values.
    EXPECT_EQ(levels->infos[2].LevelNo, 3);
    EXPECT_TRUE(levels->infos[2].isLocked);
    EXPECT_EQ(levels->infos[399].LevelNo, 400);
}

// A level number outside 1..400 would send the finish dialog to a level with no entry; the
// rest of the player's settings are kept.
TEST(RecordJsonTest, LevelNumbersOutOfRangeAreBroughtBackIntoTheLevels) {
    // The first pair is what is stored and the second what must come back. noted holds the start
    // of each expected note, in the order the reader gives them.
    struct Case {
        int curLevel, curMaxLevel;
        int wantLevel, wantMax;
        std::vector<std::string> noted;
    };
    // Each number is brought to the nearer end of 1..400 by itself. With -7 and 401 both move, to
    // 1 and 400, and two notes follow, curLevel first; with 12 and 2147483647 the 12 stays and
    // only the maximum is noted.
    const Case cases[] = {
        {1, 1, 1, 1, {}},
        {400, 400, 400, 400, {}},
        {0, 5, 1, 5, {"member curLevel is 0, outside the levels 1..400; it takes 1"}},
        {-7,
         401,
         1,
         400,
         {"member curLevel is -7, outside the levels 1..400; it takes 1",
          "member curMaxLevel is 401, outside the levels 1..400; it takes 400"}},
        {12, 2147483647, 12, 400, {"member curMaxLevel is 2147483647"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.curLevel) + " " + std::to_string(c.curMaxLevel));
        SetData stored = SetData::New(DateTime{1709800245, 3600});
        stored.curLevel = c.curLevel;
        stored.curMaxLevel = c.curMaxLevel;
        // A new record has timer false, so true coming back shows that the record was repaired and
        // not replaced by a new one.
        stored.timer = true;
        std::string problem;
        RecordNotes notes;
        // Writing keeps the numbers as they stand; the range is enforced when the text is read,
        // which is why the notes come from here.
        const auto back = RecordFromText<SetData>(RecordToText(stored), &problem, &notes);
        ASSERT_TRUE(back) << problem;
        EXPECT_EQ(back->curLevel, c.wantLevel);
        EXPECT_EQ(back->curMaxLevel, c.wantMax);
        EXPECT_TRUE(back->timer);
        // Must stop the test on a mismatch, since the loop below indexes c.noted by the position
        // in notes.
        ASSERT_EQ(notes.size(), c.noted.size());
        for (size_t k = 0; k < notes.size(); ++k) {
            EXPECT_EQ(notes[k].rfind(c.noted[k], 0), 0u) << notes[k];
        }
    }
}

}  // namespace
}  // namespace records

namespace records {
namespace {

// Every cut and every single-byte change of real records is either refused with a reason or
// read as a whole record; nothing throws and nothing is half read.
TEST(RecordJsonTest, CutOrChangedRecordsNeverThrow) {
    DailyChallengeData daily;
    daily.MonthDataAdd(2024, 3);
    daily.GetDayData(2024, 3, 7) = dayData{1.0f, 2, true};
    LevelInfos levels = LevelInfos::New();
    // Three entries keep the text short: check runs twice for each byte of it.
    levels.infos.resize(3);
    const std::string texts[] = {
        RecordToText(SetData::New(DateTime{1709800245, -3600})),
        RecordToText(StatisticsData{}),
        RecordToText(daily),
        RecordToText(levels),
    };
    // The readers share problem and are tried until one accepts the text, so a reason is demanded
    // only when all four refuse it.
    auto check = [](const std::string& text) {
        std::string problem;
        bool read = false;
        EXPECT_NO_THROW({
            read = RecordFromText<SetData>(text, &problem).has_value() ||
                   RecordFromText<StatisticsData>(text, &problem).has_value() ||
                   RecordFromText<DailyChallengeData>(text, &problem).has_value() ||
                   RecordFromText<LevelInfos>(text, &problem).has_value();
        }) << text;
        if (!read) {
            EXPECT_FALSE(problem.empty()) << text;
        }
    };
    // Characters that open, close or break JSON structure, parts of numbers, a zero byte and 0xff,
    // which does not occur in valid UTF-8.
    const char replacements[] = {'"', '{', ']', '-', 'e', '9', '\0', '\xff'};
    for (const std::string& text : texts) {
        // The cuts run from the empty text to the text without its last byte.
        for (size_t cut = 0; cut < text.size(); ++cut) {
            check(text.substr(0, cut));
            std::string changed = text;
            // The position picks the replacement: byte 10 takes index 10 % 8 = 2, the closing
            // bracket. The length stays the same, even for the zero byte.
            changed[cut] = replacements[cut % sizeof(replacements)];
            check(changed);
        }
    }
}

TEST(RecordJsonTest, ProgressThatIsNotANumberIsStoredAsNone) {
    DailyChallengeData daily;
    // JSON has no spelling for NaN or infinity. Such a share must come back as 0 and must not make
    // the text unreadable, which would lose the other days and levels with it.
    daily.GetDayData(2024, 3, 7).pro = std::nanf("");
    daily.GetDayData(2024, 3, 8) = dayData{1.0f, 0, true};
    LevelInfos levels = LevelInfos::New();
    levels.SetPro(2, std::numeric_limits<float>::infinity());
    levels.SetPro(3, 0.5f);

    const auto dailyBack = RecordFromText<DailyChallengeData>(RecordToText(daily), nullptr);
    ASSERT_TRUE(dailyBack);
    EXPECT_EQ(dailyBack->dayData.at("2024-3-7").pro, 0);
    EXPECT_TRUE(dailyBack->dayData.at("2024-3-8").isComplated);
    const auto levelsBack = RecordFromText<LevelInfos>(RecordToText(levels), nullptr);
    ASSERT_TRUE(levelsBack);
    EXPECT_EQ(levelsBack->infos[1].pro, 0);
    EXPECT_EQ(levelsBack->infos[2].pro, 0.5f);
}

}  // namespace
}  // namespace records
