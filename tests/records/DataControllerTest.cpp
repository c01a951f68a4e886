#include "records/DataController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "AwkwardFloats.h"
#include "PinnedClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/PlayerDatabase.h"
#include "records/RecordJson.h"
#include "text/LocalizedDict.h"

namespace records {
namespace {

constexpr std::int64_t kNow = 1709800245;  // 2024-03-07 08:30:45 UTC
constexpr std::int64_t kOffset = 3600;

std::unique_ptr<platform::Engine> MakeEngine(const std::string& dataDir = "") {
    platform::EngineOptions options;
    options.assetsRoot = NONOGRAM_TEST_ASSETS;
    options.dataDir = dataDir;
    options.inMemoryStore = dataDir.empty();
    options.seed = 1;
    return platform::CreateHeadlessEngine(options);
}

class DataControllerTest : public ::testing::Test {
  protected:
    DataControllerTest() { log.SetEcho(false); }

    platform::SaveStore& Store() { return engine->Database(); }
    std::optional<std::string> Stored(const char* key) { return Store().Load(key); }
    SetData StoredSettings() {
        std::string problem;
        auto text = Stored(DataController::strSetData);
        auto data = text ? RecordFromText<SetData>(*text, &problem) : std::nullopt;
        EXPECT_TRUE(data) << problem;
        return data.value_or(SetData{});
    }

    test_support::PinnedClock clock{kNow, kOffset};
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine = MakeEngine();
};

TEST_F(DataControllerTest, InsCreatesOneControllerOnItsNodeWithTheInitialContext) {
    DataController* controller = DataController::Ins();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(DataController::Ins(), controller);
    EXPECT_EQ(engine->Find(DataController::kNodeName), controller->GetNode());
    EXPECT_EQ(controller->strLevel, "level_");
    EXPECT_EQ(controller->GetDailyModeDate(), "2020/6/2");
    EXPECT_EQ(controller->months[0], "January");
    EXPECT_EQ(controller->months[11], "December");
    EXPECT_EQ(controller->finTime, 0);
    EXPECT_FALSE(controller->isFirstWin);

    controller->year = 2024;
    controller->month = 3;
    controller->day = 7;
    EXPECT_EQ(controller->GetDailyModeDate(), "2024/3/7");
    controller->year = 2025;
    controller->month = 12;
    controller->day = 31;
    EXPECT_EQ(controller->GetDailyModeDate(), "2025/12/31");

    // The tier names are looked up when the controller is made: the keys without tables, the
    // texts once the tables are loaded.
    EXPECT_EQ(controller->diff[0], "DATACONTROLLER");
    text::LocalizedDict::Ins().LoadText(
        R"({"DATACONTROLLER":"<DATACONTROLLER>","DATACONTROLLER_3":"<DATACONTROLLER_3>"})",
        "test tiers");
    controller->GetNode()->Destroy();
    engine->RunFrame();
    controller = DataController::Ins();
    EXPECT_EQ(controller->diff[0], "<DATACONTROLLER>");
    EXPECT_EQ(controller->diff[3], "<DATACONTROLLER_3>");
    text::LocalizedDict::Ins().UnLoad();
}

TEST_F(DataControllerTest, FirstRunGivesNewRecordsWrittenOnlyAtTheNextSave) {
    DataController* controller = DataController::Ins();
    const SetData& set = controller->SetData();
    EXPECT_EQ(set.curLevel, 1);
    EXPECT_EQ(set.curMaxLevel, 1);
    EXPECT_EQ(set.GameModeinSet, 1);
    EXPECT_TRUE(set.shouldPractise);
    EXPECT_TRUE(set.firstTip);
    EXPECT_TRUE(set.isFirstDay);
    EXPECT_FALSE(set.timer);
    EXPECT_EQ(set.lastAD.unixSeconds, kNow);
    EXPECT_EQ(set.lastAD.utcOffsetSeconds, kOffset);
    EXPECT_EQ(set.lastADfin.unixSeconds, kNow);
    EXPECT_EQ(set.DailyChan.unixSeconds, kNow - 86400);
    EXPECT_EQ(controller->StatisticsData().bestt[2], 2147483647);
    EXPECT_EQ(controller->LevelInfomation().infos.size(), 400u);
    controller->DailyChallengeData().GetDayData(2024, 3, 7);

    engine->RunFrames(30);  // frames alone write nothing
    EXPECT_FALSE(Stored(DataController::strSetData));
    EXPECT_FALSE(Stored(DataController::strDailyChallengeData));

    controller->ValueSave();
    EXPECT_EQ(StoredSettings().lastAD.unixSeconds, kNow);
    const auto daily =
        RecordFromText<DailyChallengeData>(*Stored(DataController::strDailyChallengeData), nullptr);
    ASSERT_TRUE(daily);
    ASSERT_EQ(daily->dayData.count("2024-3-7"), 1u);
    EXPECT_FALSE(daily->dayData.at("2024-3-7").isComplated);
    EXPECT_TRUE(Stored(DataController::strStatisticsData));
    EXPECT_TRUE(Stored(DataController::strLevelInfomation));
}

TEST_F(DataControllerTest, UntouchedRecordsAreNeitherReadNorWritten) {
    // Stored in a form this program would never write: any rewrite would show.
    const std::string stats = R"({ "games": [1,2,3,4], "bestt": [5,6,7,8], "avgt": [9,9,9,9] })";
    ASSERT_TRUE(Store().Save(DataController::strStatisticsData, stats));

    DataController* controller = DataController::Ins();
    controller->SetData().curLevel = 12;
    EXPECT_TRUE(controller->Records().IsSetDataLoaded());
    EXPECT_FALSE(controller->Records().IsStatisticsDataLoaded());

    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->SimulateApplicationEvent(platform::ApplicationEvent::FocusLost);
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Quit);
    engine->RunFrame();

    EXPECT_EQ(StoredSettings().curLevel, 12);
    EXPECT_EQ(Stored(DataController::strStatisticsData), stats);
    EXPECT_FALSE(Stored(DataController::strDailyChallengeData));
    EXPECT_FALSE(Stored(DataController::strLevelInfomation));
}

TEST_F(DataControllerTest, LoadsOnceAndKeepsItsOwnRecordFromThenOn) {
    SetData stored = SetData::New(DateTime{kNow - 1000, 0});
    stored.curLevel = 9;
    stored.curMaxLevel = 10;
    ASSERT_TRUE(Store().Save(DataController::strSetData, RecordToText(stored)));

    DataController* controller = DataController::Ins();
    SetData& set = controller->SetData();
    EXPECT_EQ(set.curLevel, 9);
    EXPECT_EQ(set.lastAD.unixSeconds, kNow - 1000);
    EXPECT_EQ(&controller->SetData(), &set);  // the same record every time, not a copy

    stored.curLevel = 3;
    ASSERT_TRUE(Store().Save(DataController::strSetData, RecordToText(stored)));
    EXPECT_EQ(controller->SetData().curLevel, 9);
}

// Each moment at which the records are written, on a fresh engine.
TEST(DataControllerSaveMoments, EveryListedMomentWritesTheLoadedRecords) {
    struct Moment {
        const char* name;
        std::function<void(platform::Engine&, DataController&)> happen;
    };
    using platform::ApplicationEvent;
    auto event = [](ApplicationEvent e) {
        return [e](platform::Engine& engine, DataController&) {
            engine.SimulateApplicationEvent(e);
            engine.RunFrame();
        };
    };
    const Moment moments[] = {
        {"paused", event(ApplicationEvent::Paused)},
        {"resumed", event(ApplicationEvent::Resumed)},
        {"focus lost", event(ApplicationEvent::FocusLost)},
        {"focus gained", event(ApplicationEvent::FocusGained)},
        {"quit", event(ApplicationEvent::Quit)},
        {"disabled", [](platform::Engine&, DataController& c) { c.SetEnabled(false); }},
        {"node deactivated",
         [](platform::Engine&, DataController& c) { c.GetNode()->SetActive(false); }},
        {"destroyed",
         [](platform::Engine& engine, DataController& c) {
             c.GetNode()->Destroy();
             engine.RunFrame();
         }},
    };
    test_support::PinnedClock clock(kNow, kOffset);
    platform::LogCapture log;
    log.SetEcho(false);
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        auto engine = MakeEngine();
        DataController* controller = DataController::Ins();
        controller->SetData().curMaxLevel = 42;
        controller->LevelInfomation().SetPro(5, 0.5f);
        engine->RunFrame();
        ASSERT_FALSE(engine->Database().Exists(DataController::strSetData));

        moment.happen(*engine, *controller);

        auto set = engine->Database().Load(DataController::strSetData);
        auto levels = engine->Database().Load(DataController::strLevelInfomation);
        ASSERT_TRUE(set && levels);
        EXPECT_EQ(RecordFromText<SetData>(*set, nullptr)->curMaxLevel, 42);
        EXPECT_EQ(RecordFromText<LevelInfos>(*levels, nullptr)->infos[4].pro, 0.5f);
        EXPECT_FALSE(engine->Database().Exists(DataController::strStatisticsData));
    }
}

// Two runs of the program on one data folder of the test's own.
class DataControllerRestart : public ::testing::Test {
  protected:
    DataControllerRestart() {
        std::filesystem::remove_all(dir);
        log.SetEcho(false);
    }
    ~DataControllerRestart() override { std::filesystem::remove_all(dir); }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("nonogram-records-restart-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    test_support::PinnedClock clock{kNow, kOffset};
    platform::LogCapture log;
};

TEST_F(DataControllerRestart, RecordsComeBackFieldForFieldInTheNextRun) {
    {
        auto engine = MakeEngine(dir.string());
        DataController* c = DataController::Ins();
        c->SetData().curLevel = 17;
        c->SetData().lastAD = DateTime::Now().AddSeconds(30.0);
        c->SetData().isFirstDay = false;
        c->StatisticsData().games[3] = 2;
        c->StatisticsData().bestt[3] = 301;
        c->DailyChallengeData().MonthDataAdd(2024, 2);
        c->DailyChallengeData().GetDayData(2024, 2, 29) = dayData{1.0f, 0, true};
        c->LevelInfomation().infos[16].isLocked = false;
        c->year = 2024;  // play context: not kept
    }                    // the engine goes away: the controller is destroyed and saves
    {
        clock.Advance(86400 * 40);
        auto engine = MakeEngine(dir.string());
        DataController* c = DataController::Ins();
        EXPECT_EQ(c->year, 2020);
        EXPECT_EQ(c->SetData().curLevel, 17);
        EXPECT_EQ(c->SetData().lastAD.unixSeconds, kNow + 30);
        EXPECT_EQ(c->SetData().lastAD.utcOffsetSeconds, kOffset);
        EXPECT_EQ(c->SetData().lastADfin.unixSeconds, kNow);  // from the first run
        EXPECT_FALSE(c->SetData().isFirstDay);
        EXPECT_EQ(c->StatisticsData().games[3], 2);
        EXPECT_EQ(c->StatisticsData().bestt[3], 301);
        EXPECT_EQ(c->StatisticsData().bestt[0], 2147483647);
        EXPECT_EQ(c->DailyChallengeData().GetMothData(2024, 2), 1);
        EXPECT_TRUE(c->DailyChallengeData().GetDayData(2024, 2, 29).isComplated);
        EXPECT_FALSE(c->LevelInfomation().infos[16].isLocked);
        EXPECT_TRUE(c->LevelInfomation().infos[17].isLocked);
    }
}

// Shares are saved at every pause and read in the next run: any rounding in the text would
// creep further with each save.
TEST_F(DataControllerRestart, SharesComeBackBitForBitInTheNextRun) {
    const std::vector<float>& shares = ::test_support::AwkwardFloats();
    {
        auto engine = MakeEngine(dir.string());
        DataController* c = DataController::Ins();
        for (size_t i = 0; i < shares.size(); ++i) {
            c->DailyChallengeData().GetDayData(2024, 3, static_cast<int>(i) + 1).pro = shares[i];
            c->LevelInfomation().infos[i].pro = shares[i];
        }
    }
    {
        auto engine = MakeEngine(dir.string());
        DataController* c = DataController::Ins();
        for (size_t i = 0; i < shares.size(); ++i) {
            const int day = static_cast<int>(i) + 1;
            EXPECT_EQ(::test_support::Bits(c->DailyChallengeData().GetDayData(2024, 3, day).pro),
                      ::test_support::Bits(shares[i]))
                << "day " << day << ", share " << shares[i];
            EXPECT_EQ(::test_support::Bits(c->LevelInfomation().infos[i].pro),
                      ::test_support::Bits(shares[i]))
                << "level entry " << i << ", share " << shares[i];
        }
    }
}

TEST_F(DataControllerTest, UnreadableRecordsAreKeptAsideAndReplaced) {
    struct Case {
        const char* key;
        std::string text;
        std::function<bool(DataController&)> isNew;
    };
    const Case cases[] = {
        {DataController::strSetData, "[37]",
         [](DataController& c) { return c.SetData().curLevel == 1; }},
        {DataController::strStatisticsData, "{\"games\":[1,2",
         [](DataController& c) { return c.StatisticsData().games[0] == 0; }},
        {DataController::strDailyChallengeData, "\x01\xff not json",
         [](DataController& c) { return c.DailyChallengeData().dayData.empty(); }},
        {DataController::strLevelInfomation, "null",
         [](DataController& c) { return c.LevelInfomation().infos.size() == 400; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Store().Save(c.key, c.text));
    }
    DataController* controller = DataController::Ins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        EXPECT_TRUE(c.isNew(*controller));
        const std::string backup = PlayerRecords::BackupKey(c.key, DateTime::Now());
        EXPECT_EQ(backup, std::string(c.key) + ".unreadable-" + std::to_string(kNow));
        EXPECT_EQ(Stored(backup.c_str()), c.text);
        EXPECT_TRUE(log.Contains(std::string(c.key) + " is unreadable")) << log.Lines().size();
        EXPECT_TRUE(log.Contains(backup));
    }
    controller->ValueSave();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto text = Stored(c.key);
        ASSERT_TRUE(text);
        EXPECT_NE(*text, c.text);
    }
    EXPECT_EQ(StoredSettings().curLevel, 1);
}

// A record written by an older version, without a member this one added: the player keeps
// the level reached and everything else, and the log says which member took its new value.
TEST_F(DataControllerTest, RecordMissingOneMemberKeepsThePlayersLevel) {
    SetData stored = SetData::New(DateTime{kNow - 86400 * 30, kOffset});
    stored.curLevel = 37;
    stored.curMaxLevel = 37;
    stored.firstTip = false;
    json::JObject older = SetDataToJson(stored);
    older.Remove("isFirstDay");
    ASSERT_TRUE(Store().Save(DataController::strSetData, older.ToString()));
    LevelInfos levels = LevelInfos::New();
    for (int k = 0; k < 36; ++k) levels.infos[k].isLocked = false;
    json::JObject olderLevels = LevelInfosToJson(levels);
    olderLevels["infos"][36].AsObject().Remove("pro");
    ASSERT_TRUE(Store().Save(DataController::strLevelInfomation, olderLevels.ToString()));

    DataController* controller = DataController::Ins();
    EXPECT_EQ(controller->SetData().curLevel, 37);
    EXPECT_EQ(controller->SetData().curMaxLevel, 37);
    EXPECT_FALSE(controller->SetData().firstTip);
    EXPECT_EQ(controller->SetData().lastAD.unixSeconds, kNow - 86400 * 30);
    EXPECT_TRUE(controller->SetData().isFirstDay);  // a new record's value
    EXPECT_FALSE(controller->LevelInfomation().infos[35].isLocked);
    EXPECT_TRUE(controller->LevelInfomation().infos[36].isLocked);
    EXPECT_TRUE(log.Contains(std::string(DataController::strSetData) +
                             ": member isFirstDay is missing; it takes true"));
    EXPECT_TRUE(log.Contains(std::string(DataController::strLevelInfomation) +
                             ": member infos[36].pro is missing; it takes 0"));
    // Nothing was unreadable, so nothing was kept aside.
    EXPECT_FALSE(
        Store().Exists(PlayerRecords::BackupKey(DataController::strSetData, DateTime::Now())));
    EXPECT_FALSE(log.Contains("unreadable"));

    controller->ValueSave();
    EXPECT_EQ(StoredSettings().curLevel, 37);
    EXPECT_TRUE(StoredSettings().isFirstDay);
}

TEST_F(DataControllerTest, ControllerOnItsWayOutHandsItsChangesToTheNextOne) {
    DataController* first = DataController::Ins();
    first->SetData().curLevel = 5;
    first->GetNode()->Destroy();  // takes effect at the end of the frame

    DataController* second = DataController::Ins();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->SetData().curLevel, 5);
    second->SetData().curLevel = 6;
    second->ValueSave();
    engine->RunFrame();  // the first one goes; it must not write its older copy
    EXPECT_EQ(StoredSettings().curLevel, 6);
    EXPECT_EQ(DataController::Ins(), second);
}

TEST(DataControllerWithoutEngine, InsNeedsALiveEngine) {
    EXPECT_THROW(DataController::Ins(), std::logic_error);
}

}  // namespace
}  // namespace records
