#include "model/data/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "json/JToken.h"
#include "model/StaticData.h"
#include "model/data/RecordJson.h"

namespace model {
namespace {

// Serves catalogue texts from a map and counts the requests for each path.
class MapSource : public CatalogueSource {
  public:
    std::optional<std::string> ReadText(const std::string& path) override {
        // Counted before the lookup, so a request for an absent path counts as well. The read-once
        // test needs that for the Expert catalogue, which has no text.
        ++reads[path];
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;
};

// Keeps saved records in a map that tests may also fill or clear directly, which lets them plant
// damaged progress or read back what was written.
class MapStore : public RecordStore {
  public:
    bool Exists(const std::string& key) const override { return records.count(key) > 0; }
    bool Save(const std::string& key, const std::string& json) override {
        if (failWrites) return false;
        records[key] = json;
        return true;
    }
    std::optional<std::string> Load(const std::string& key) const override {
        const auto found = records.find(key);
        if (found == records.end()) return std::nullopt;
        return found->second;
    }
    bool Delete(const std::string& key) override {
        // Counts calls, not removed records, so a test can tell that the catalogue never asked for
        // a deletion at all.
        ++deletes;
        records.erase(key);
        return true;
    }
    std::map<std::string, std::string> records;
    bool failWrites = false;
    int deletes = 0;
};

class MapPreferences : public IntPreferences {
  public:
    int GetInt(const std::string& key, int def) override {
        const auto found = values.find(key);
        // An absent key gives the caller's default, so a default seen in a test was chosen by the
        // catalogue and not by this class.
        return found == values.end() ? def : found->second;
    }
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    std::map<std::string, int> values;
};

// A sound 5 x 5 record whose picture number tells entries apart: one filled cell in row 0.
LevelInfo BeginLevel(int textureId, int filledColumn = 0) {
    LevelInfo info;
    info._gameType = GameType::Begin;
    info.levelSize = 5;
    info.textureId = textureId;
    // Cells are stored row by row, so an index of 0 to 4 lies in row 0. filledColumn must stay in
    // that range because it also indexes the five column clues below.
    info.blocksData.assign(25, 0);
    info.blocksData[filledColumn] = 1;
    // v_num_s holds the row clues and h_num_s the column clues, with an empty string for a line
    // without filled cells. Both must agree with blocksData or the record is refused on loading.
    info.v_num_s = {"1", "", "", "", ""};
    info.h_num_s = {"", "", "", "", ""};
    info.h_num_s[filledColumn] = "1";
    return info;
}

// A sound 10 x 10 record of tier `type` (Easy or Mid): row 0 filled.
LevelInfo TenLevel(GameType type, int textureId) {
    LevelInfo info;
    info._gameType = type;
    info.levelSize = 10;
    info.textureId = textureId;
    info.numX = 5;
    info.blocksData.assign(100, 0);
    // Filling the whole of row 0 makes its clue "10" and leaves one filled cell in each of the ten
    // columns, hence "1" for every column clue.
    for (int c = 0; c < 10; ++c) info.blocksData[c] = 1;
    info.v_num_s.assign(10, "");
    info.v_num_s[0] = "10";
    info.h_num_s.assign(10, "1");
    return info;
}

// Wraps the records in an object with the single key "LevelAssets", the shape shared by the tier
// lists and the daily months.
std::string AssetText(const std::vector<LevelInfo>& levels) {
    json::JArray list;
    for (const LevelInfo& info : levels) list.Add(LevelInfoToJson(info));
    json::JObject object;
    object.Add("LevelAssets", list);
    return object.ToString();
}

class LevelCatalogueTest : public testing::Test {
  protected:
    LevelCatalogueTest() {
        std::vector<LevelInfo> begin;
        // Entry i carries picture i + 1, so a textureId in an expectation reveals the entry
        // served: picture 7 is entry 6. The numbers must differ because a repeated picture in a
        // tier list is refused.
        for (int i = 0; i < 10; ++i) begin.push_back(BeginLevel(i + 1, i % 5));
        source.files["Begin"] = AssetText(begin);
        std::vector<LevelInfo> march;
        // Day d sits at index d - 1 with picture 300 + d, so day 7 is entry 6 with picture 307.
        for (int day = 1; day <= 31; ++day) march.push_back(TenLevel(GameType::Mid, 300 + day));
        source.files["Daily/2020-3"] = AssetText(march);
        json::JArray levels;
        levels.Add(LevelInfoToJson(TenLevel(GameType::Easy, 12)));
        // An all-empty 15 x 15 level is still sound: 225 zero cells agree with fifteen empty clues
        // each way. It becomes level number 2.
        LevelInfo hard;
        hard._gameType = GameType::Hard;
        hard.levelSize = 15;
        hard.textureId = 30;
        hard.blocksData.assign(225, 0);
        hard.v_num_s.assign(15, "");
        hard.h_num_s.assign(15, "");
        levels.Add(LevelInfoToJson(hard));
        json::JObject data;
        data.Add("levelData", levels);
        // Sprite names are matched to levels by position, so level 1 takes the first name and
        // level 2 the second.
        data.Add("sprites", json::JArray{"1", "2"});
        source.files["Levels/LevelData"] = data.ToString();
    }

    // The services point at the fixture's own members. Catalogues made in one test therefore share
    // the store and the log, and texts changed after this call are still seen if they have not yet
    // been read.
    LevelCatalogue Make() {
        CatalogueServices services;
        services.source = &source;
        services.saves = &store;
        services.preferences = &preferences;
        services.localizedText = [this](const std::string& key) {
            // Keys are recorded so that tests can check how the catalogue composes them, apart
            // from the text returned.
            lookedUp.push_back(key);
            return "name of " + key;
        };
        services.log = [this](const std::string& line) { logged.push_back(line); };
        return LevelCatalogue(services);
    }

    // Reads the progress from the saved JSON and not from a catalogue, which proves that it was
    // written. It throws if nothing has been saved or if a key is not a number.
    std::map<int, int> StoredProgress() {
        const json::JObject object = json::JObject::Parse(store.records.at("LevelProDict"));
        std::map<int, int> progress;
        for (const std::string& key : object.Keys()) progress[std::stoi(key)] = object[key].AsInt();
        return progress;
    }

    MapSource source;
    MapStore store;
    MapPreferences preferences;
    std::vector<std::string> logged;
    std::vector<std::string> lookedUp;
};

TEST_F(LevelCatalogueTest, FirstPracticeStartCreatesTheProgress) {
    LevelCatalogue catalogue = Make();
    const auto first = catalogue.GetSequenceLevel(GameType::Begin);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->textureId, 1);
    // The value is the index last served and -1 means not started. Serving entry 0 moves tier 0
    // from -1 to 0, while the other six keys are created at -1.
    const std::map<int, int> expected{{0, 0}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}};
    EXPECT_EQ(StoredProgress(), expected);
    EXPECT_EQ(catalogue.LevelProDict(), expected);
}

TEST_F(LevelCatalogueTest, PracticeSequenceGivesTheLastEntryTwiceThenStartsOver) {
    LevelCatalogue catalogue = Make();
    // With 8 stored, the next entry is 9, picture 10. Serving it stores 9, the second serving
    // stores -1, and the following call starts at entry 0 with picture 1.
    catalogue.SetLevelProDict(0, 8);
    EXPECT_EQ(catalogue.GetSequenceLevel(GameType::Begin)->textureId, 10);
    EXPECT_EQ(StoredProgress().at(0), 9);
    EXPECT_EQ(catalogue.GetSequenceLevel(GameType::Begin)->textureId, 10);
    EXPECT_EQ(StoredProgress().at(0), -1);
    EXPECT_EQ(catalogue.GetSequenceLevel(GameType::Begin)->textureId, 1);
    EXPECT_EQ(StoredProgress().at(0), 0);
    // The progress is read back from the store, not from the module's memory.
    LevelCatalogue another = Make();
    EXPECT_EQ(another.GetSequenceLevel(GameType::Begin)->textureId, 2);
}

TEST_F(LevelCatalogueTest, ProgressBeyondTheLastEntryHandsOutNothing) {
    LevelCatalogue catalogue = Make();
    // The last index is 9, so 10 is out of range. It is neither wrapped round nor corrected: the
    // call yields nothing and the stored value stays 10.
    catalogue.SetLevelProDict(0, 10);
    EXPECT_FALSE(catalogue.GetSequenceLevel(GameType::Begin));
    EXPECT_FALSE(catalogue.BuildSequenceGame(GameType::Begin));
    EXPECT_EQ(StoredProgress().at(0), 10);
}

TEST_F(LevelCatalogueTest, UnreadableProgressStartsOver) {
    // The closing brace is missing, so the whole text fails to parse and all tiers start anew,
    // unlike a single bad value inside valid JSON.
    store.records["LevelProDict"] = "{\"0\":\"x\"";
    LevelCatalogue catalogue = Make();
    EXPECT_EQ(catalogue.GetSequenceLevel(GameType::Begin)->textureId, 1);
    EXPECT_EQ(StoredProgress().at(0), 0);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("LevelProDict"), std::string::npos);
}

TEST_F(LevelCatalogueTest, BadTierIsLoggedAndYieldsNothing) {
    LevelCatalogue catalogue = Make();
    EXPECT_EQ(catalogue.GetLevelAsset(GameType::Level), nullptr);
    // The log line ends with the numeric value of the game type, here 5 for Level and 6 for Daily.
    // Neither is a tier with a list of its own.
    EXPECT_EQ(logged, std::vector<std::string>{"gameType有误:5"});
    EXPECT_FALSE(catalogue.GetSequenceLevel(GameType::Daily));
    EXPECT_EQ(logged.back(), "gameType有误:6");
    EXPECT_FALSE(catalogue.BuildFixedGame(GameType::Defaut, 0));
    // The bad tier is turned away before any progress is created, so the failed sequence request
    // leaves no record behind.
    EXPECT_EQ(store.records.count("LevelProDict"), 0u);
}

TEST_F(LevelCatalogueTest, CataloguesAreReadOnceAndKept) {
    LevelCatalogue catalogue = Make();
    const LevelAsset* begin = catalogue.GetLevelAsset(GameType::Begin);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->LevelAssets.size(), 10u);
    catalogue.GetLevelById(GameType::Begin, 3);
    catalogue.GetSequenceLevel(GameType::Begin);
    // Fetching the list, an entry by id and the next practice entry all use the same loaded copy.
    EXPECT_EQ(source.reads["Begin"], 1);
    catalogue.GetLevelInfo(1);
    catalogue.GetLevelName(1);
    catalogue.GetLevelSpriteName(2);
    // Level data, names and sprite names come from one text, so three different queries cost a
    // single read.
    EXPECT_EQ(source.reads["Levels/LevelData"], 1);
    // A missing catalogue is looked for once too.
    EXPECT_EQ(catalogue.GetLevelAsset(GameType::Expert), nullptr);
    // The second request also returns null without another read, so the failure itself is
    // remembered. A text added under that path later would not be noticed by this catalogue.
    EXPECT_EQ(catalogue.GetLevelAsset(GameType::Expert), nullptr);
    EXPECT_EQ(source.reads["Expert"], 1);
}

TEST_F(LevelCatalogueTest, NumberedLevelsTheirPicturesAndNames) {
    LevelCatalogue catalogue = Make();
    // Level numbers start at 1: level 1 is entry 0 with picture 12. Numbers 0 and 3 fall outside
    // the two entries.
    EXPECT_EQ(catalogue.GetLevelInfo(1)->textureId, 12);
    EXPECT_EQ(catalogue.GetLevelSpriteName(1), "1");
    EXPECT_EQ(catalogue.GetLevelSpriteName(2), "2");
    // The key for the localized name is the tier name followed by the picture number, so Easy and
    // 12 give "Easy12".
    EXPECT_EQ(catalogue.GetLevelName(1), "name of Easy12");
    EXPECT_EQ(catalogue.GetLevelName(2), "name of Hard30");
    EXPECT_EQ(lookedUp, (std::vector<std::string>{"Easy12", "Hard30"}));
    EXPECT_FALSE(catalogue.GetLevelInfo(0));
    EXPECT_FALSE(catalogue.GetLevelInfo(3));
    EXPECT_EQ(catalogue.GetLevelSpriteName(3), "");
    EXPECT_EQ(catalogue.GetLevelName(3), "");

    // This overload takes a record instead of a tier, so it involves no practice progress. A
    // numbered level gets its own tier in both game type fields.
    const auto game = catalogue.BuildSequenceGame(*catalogue.GetLevelInfo(1));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->_gameType, GameType::Easy);
    EXPECT_EQ(game->_gameType2, GameType::Easy);
    EXPECT_EQ(game->_size, 10);
    EXPECT_EQ(game->numX, 5);
}

TEST_F(LevelCatalogueTest, DailyPuzzleByMonthAndDayWhateverTheYear) {
    LevelCatalogue catalogue = Make();
    // The month was stored under 2020, yet each year finds it: only month and day select the
    // puzzle.
    for (int year : {2020, 2024, 2031}) {
        const auto level = catalogue.GetDailyLevel({year, 3, 7});
        ASSERT_TRUE(level);
        EXPECT_EQ(level->textureId, 307);
    }
    const auto game = catalogue.BuildDailyGame({2026, 3, 31});
    ASSERT_TRUE(game);
    EXPECT_EQ(game->textureId, 331);
    // _gameType is the record's own tier, Mid, while _gameType2 is Easy for a daily game, unlike a
    // numbered level where the two are equal.
    EXPECT_EQ(game->_gameType, GameType::Mid);
    EXPECT_EQ(game->_gameType2, GameType::Easy);
    EXPECT_FALSE(catalogue.GetDailyLevel({2026, 3, 32}));
    EXPECT_FALSE(catalogue.GetDailyLevel({2026, 3, 0}));
    EXPECT_FALSE(catalogue.GetDailyLevel({2026, 13, 1}));
    EXPECT_FALSE(catalogue.BuildDailyGame({2026, 4, 1}));  // no April list here
}

TEST_F(LevelCatalogueTest, FixedGameAtTheChosenTier) {
    LevelCatalogue catalogue = Make();
    const auto game = catalogue.BuildFixedGame(GameType::Begin, 4);
    ASSERT_TRUE(game);
    // The id is a zero-based index, so 4 gives picture 5 and the valid ids of this list run from 0
    // to 9.
    EXPECT_EQ(game->textureId, 5);
    EXPECT_EQ(game->_size, 5);
    EXPECT_FALSE(catalogue.BuildFixedGame(GameType::Begin, 10));
    EXPECT_FALSE(catalogue.BuildFixedGame(GameType::Begin, -1));
}

TEST_F(LevelCatalogueTest, RefusedRecordsKeepTheirPlaceButAreNeverPlayed) {
    std::vector<LevelInfo> begin;
    for (int i = 0; i < 10; ++i) begin.push_back(BeginLevel(i + 1));
    begin[1].v_num_s[0] = "2";  // clue disagrees with the solution
    // Dropping five of the 25 cells makes this a second, different fault, so one log line is
    // expected for each of the two records.
    begin[2].blocksData.resize(20);
    std::string text = AssetText(begin);
    source.files["Begin"] = text;
    LevelCatalogue catalogue = Make();
    ASSERT_NE(catalogue.GetLevelAsset(GameType::Begin), nullptr);
    EXPECT_EQ(catalogue.GetLevelAsset(GameType::Begin)->LevelAssets.size(), 10u);
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_FALSE(catalogue.GetLevelById(GameType::Begin, 1));
    EXPECT_FALSE(catalogue.GetLevelById(GameType::Begin, 2));
    // Entry 3 still has picture 4. If refused records were removed from the list, later ids and
    // stored progress would point at other puzzles.
    EXPECT_EQ(catalogue.GetLevelById(GameType::Begin, 3)->textureId, 4);

    // The text can be set after the catalogue was made because each tier is read on first request.
    // A number in place of the list spoils the whole catalogue, so the result is null and not a
    // list of refused entries.
    source.files["Easy"] = "{\"LevelAssets\": 5}";
    EXPECT_EQ(catalogue.GetLevelAsset(GameType::Easy), nullptr);
    EXPECT_NE(logged.back().find("unreadable"), std::string::npos);
}

// Each fault of one practice entry: the entry is logged with its file and index and refused,
// the other nine play, and practice passes over it to the next good one.
TEST_F(LevelCatalogueTest, EachBadEntryIsLoggedAndSkippedWhileTheOthersPlay) {
    // One way to spoil an entry, with the part of the log line that must name the fault.
    struct Case {
        const char* what;
        std::function<void(json::JToken&)> spoil;
        const char* reason;  // part of the log line
    };
    // Each fault is applied alone to entry 4, a sound record with picture 5 and its filled cell in
    // column 4. The reasons quote the offending value, so "extra cells" expects 26, one more than
    // 5 x 5.
    const Case cases[] = {
        {"huge side", [](json::JToken& o) { o.Set("levelSize", 999); },
         "levelSize 999 is not the side 5 of Begin"},
        {"no side", [](json::JToken& o) { o.Set("levelSize", 0); }, "levelSize 0"},
        {"extra cells", [](json::JToken& o) { o["blocksData"].AsArray().Add(0); },
         "blocksData holds 26 cells, not the 25"},
        {"short cells", [](json::JToken& o) { o["blocksData"].AsArray().RemoveAt(24); },
         "blocksData holds 24 cells"},
        {"cell value 2", [](json::JToken& o) { o["blocksData"].AsArray().Set(7, 2); },
         "blocksData cell 7 is 2, not 0 or 1"},
        {"negative cell", [](json::JToken& o) { o["blocksData"].AsArray().Set(3, -1); },
         "blocksData cell 3 is -1"},
        {"text cell", [](json::JToken& o) { o["blocksData"].AsArray().Set(3, "1"); }, "blocksData"},
        {"unknown game type", [](json::JToken& o) { o.Set("_gameType", 12345); },
         "_gameType 12345 is not the catalogue's tier Begin (0)"},
        {"another tier", [](json::JToken& o) { o.Set("_gameType", 1); },
         "_gameType Easy (1) is not the catalogue's tier"},
        {"duplicate picture", [](json::JToken& o) { o.Set("textureId", 2); },
         "textureId 2 repeats entry 1"},
        {"no picture", [](json::JToken& o) { o.Set("textureId", 0); }, "textureId 0 names no"},
        {"clue of another line", [](json::JToken& o) { o["v_num_s"].AsArray().Set(0, "2"); },
         "row 0 clue"},
        {"missing clues", [](json::JToken& o) { o.AsObject().Remove("h_num_s"); }, "h_num_s"},
        {"numX", [](json::JToken& o) { o.Set("numX", 11); }, "numX"},
        {"empty object", [](json::JToken& o) { o = json::JObject(); }, "_gameType is missing"},
        {"no object", [](json::JToken& o) { o = json::JToken(7); }, "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json::JArray list;
        for (int i = 0; i < 10; ++i) list.Add(LevelInfoToJson(BeginLevel(i + 1, i % 5)));
        // The entry is spoiled in a variable and then put back with Set, because the last two
        // cases replace the whole token and not just a field in it.
        json::JToken bad = list[4];
        c.spoil(bad);
        list.Set(4, bad);
        json::JObject asset;
        asset.Add("LevelAssets", list);
        source.files["Begin"] = asset.ToString();
        // The fixture outlives each pass of the loop, so the log and progress of the previous case
        // must go. Otherwise logged[0] would still describe the earlier fault.
        logged.clear();
        store.records.clear();
        LevelCatalogue catalogue = Make();

        // This first query also triggers the loading, which is what fills the log for the checks
        // below.
        EXPECT_FALSE(catalogue.GetLevelById(GameType::Begin, 4));
        ASSERT_FALSE(logged.empty());
        // Searching backwards from position 0 matches only at the start of the line, so this
        // checks the prefix, and the next check looks for the reason anywhere.
        EXPECT_EQ(logged[0].rfind("catalogue Begin: entry 4 refused: ", 0), 0u) << logged[0];
        EXPECT_NE(logged[0].find(c.reason), std::string::npos) << logged[0];
        for (int id : {0, 1, 2, 3, 5, 6, 7, 8, 9}) {
            ASSERT_TRUE(catalogue.BuildFixedGame(GameType::Begin, id)) << id;
        }
        // With 3 stored the next entry would be the refused 4, so practice serves entry 5, picture
        // 6. The stored index is that of the entry served, 5, and the next call gives entry 6 with
        // picture 7.
        catalogue.SetLevelProDict(0, 3);
        const auto next = catalogue.GetSequenceLevel(GameType::Begin);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->textureId, 6);
        EXPECT_EQ(StoredProgress().at(0), 5);
        EXPECT_EQ(catalogue.GetSequenceLevel(GameType::Begin)->textureId, 7);
    }
}

TEST_F(LevelCatalogueTest, PracticeStartsOverPastABadLastEntry) {
    std::vector<LevelInfo> begin;
    for (int i = 0; i < 10; ++i) begin.push_back(BeginLevel(i + 1));
    // Both ends of the list are spoiled, so starting over has to pass a second refused entry
    // before it reaches entry 1 with picture 2.
    begin[9].levelSize = 999;
    begin[0].levelSize = 999;
    source.files["Begin"] = AssetText(begin);
    LevelCatalogue catalogue = Make();
    catalogue.SetLevelProDict(0, 8);
    // Entry 9 comes twice before the start over; refused, the sequence starts over at once,
    // past the refused entry 0 too.
    EXPECT_EQ(catalogue.BuildSequenceGame(GameType::Begin)->textureId, 2);
    EXPECT_EQ(StoredProgress().at(0), 1);
    EXPECT_NE(logged.back().find("Begin: entry 9 was refused when loading; practice moves on to "
                                 "entry 1"),
              std::string::npos)
        << logged.back();
    // A progress stored at the refused last entry moves on the same way.
    catalogue.SetLevelProDict(0, 9);
    EXPECT_EQ(catalogue.GetSequenceLevel(GameType::Begin)->textureId, 2);
}

TEST_F(LevelCatalogueTest, PracticeOfAListWithNoGoodEntryServesNothing) {
    std::vector<LevelInfo> begin;
    for (int i = 0; i < 10; ++i) {
        begin.push_back(BeginLevel(i + 1));
        // A negative numX is enough to refuse a record, so all ten entries keep their places and
        // none can be played.
        begin.back().numX = -1;
    }
    source.files["Begin"] = AssetText(begin);
    LevelCatalogue catalogue = Make();
    catalogue.SetLevelProDict(0, 4);
    EXPECT_FALSE(catalogue.BuildSequenceGame(GameType::Begin));
    EXPECT_EQ(logged.back(), "Begin holds no playable puzzle for practice");
    // The search ends after finding nothing and leaves the progress as it was, so the player's
    // position is not lost.
    EXPECT_EQ(StoredProgress().at(0), 4);
}

// A practice list shorter than its sequence: the positions it lacks are passed over too.
TEST_F(LevelCatalogueTest, PracticePassesOverPositionsTheListLacks) {
    std::vector<LevelInfo> begin;
    for (int i = 0; i < 6; ++i) begin.push_back(BeginLevel(i + 1));
    source.files["Begin"] = AssetText(begin);
    LevelCatalogue catalogue = Make();
    // The list holds entries 0 to 5. After 5, positions 6 to 9 are lacking, so practice starts
    // over and serves entry 0, picture 1.
    catalogue.SetLevelProDict(0, 5);
    EXPECT_EQ(catalogue.GetSequenceLevel(GameType::Begin)->textureId, 1);
    EXPECT_EQ(StoredProgress().at(0), 0);
    EXPECT_NE(logged.back().find("entry 6 is missing"), std::string::npos) << logged.back();
}

// Daily months and numbered levels are played at each entry's own tier: it must be one, and the
// entry must fit it. A refused day or level is never played; the others are.
TEST_F(LevelCatalogueTest, BadDailyAndNumberedEntriesAreLoggedAndRefused) {
    std::vector<LevelInfo> march;
    for (int day = 1; day <= 31; ++day) march.push_back(TenLevel(GameType::Mid, 300 + day));
    // The cast lets a number that is no tier reach the JSON. Index 6 is day 7, index 7 is day 8
    // and index 8 is day 9.
    march[6]._gameType = static_cast<GameType>(12345);
    march[7].levelSize = 15;
    march[8] = march[9];  // the same picture twice is fine in a month
    source.files["Daily/2020-3"] = AssetText(march);
    json::JArray levels;
    levels.Add(LevelInfoToJson(TenLevel(GameType::Easy, 12)));
    LevelInfo level = TenLevel(GameType::Easy, 13);
    // One cell too many, 101 for a side of 10, refuses level 2 while level 1 stays playable.
    level.blocksData.push_back(1);
    levels.Add(LevelInfoToJson(level));
    json::JObject data;
    data.Add("levelData", levels);
    data.Add("sprites", json::JArray{"1", ""});
    source.files["Levels/LevelData"] = data.ToString();
    LevelCatalogue catalogue = Make();

    EXPECT_FALSE(catalogue.BuildDailyGame({2024, 3, 7}));
    EXPECT_FALSE(catalogue.BuildDailyGame({2024, 3, 8}));
    EXPECT_EQ(catalogue.BuildDailyGame({2024, 3, 9})->textureId, 310);
    EXPECT_EQ(catalogue.BuildDailyGame({2024, 3, 6})->textureId, 306);
    // Looks for a whole line anywhere in the log, so the checks fix the exact wording but not the
    // order of the lines.
    const auto has = [this](const std::string& line) {
        return std::find(logged.begin(), logged.end(), line) != logged.end();
    };
    EXPECT_TRUE(
        has("catalogue Daily/2020-3: entry 6 refused: _gameType 12345 is not a tier "
            "Begin..Expert"));
    EXPECT_TRUE(
        has("catalogue Daily/2020-3: entry 7 refused: levelSize 15 is not the side 10 "
            "of Mid"));

    EXPECT_TRUE(catalogue.GetLevelInfo(1));
    EXPECT_FALSE(catalogue.GetLevelInfo(2));
    EXPECT_TRUE(
        has("catalogue Levels/LevelData: entry 1 refused: blocksData holds 101 cells, "
            "not the 100 of a side 10"));
    // The empty sprite name is reported by its own line, apart from the refusal of the level at
    // the same index.
    EXPECT_TRUE(has("catalogue Levels/LevelData: sprite 1 is not a name"));
}

TEST_F(LevelCatalogueTest, OneUnreadableTierProgressCostsOnlyThatTier) {
    // Tier 0 is good, tier 1 holds text, tier 2 holds a number beyond its list, and "x" is no tier
    // number.
    store.records["LevelProDict"] = R"({"0":5,"1":"x","2":40,"x":3})";
    LevelCatalogue catalogue = Make();
    EXPECT_EQ(catalogue.GetSequenceLevel(GameType::Begin)->textureId, 7);
    // Begin moves from 5 to 6. The unreadable entries vanish from the rewritten record, while 40
    // is kept unchanged because its tier was not asked for.
    EXPECT_EQ(StoredProgress(), (std::map<int, int>{{0, 6}, {2, 40}}));
    EXPECT_NE(logged[0].find("LevelProDict: entry \"1\" is unreadable"), std::string::npos)
        << logged[0];
}

TEST_F(LevelCatalogueTest, HintNumAndDeleteSaveKey) {
    LevelCatalogue catalogue = Make();
    // Nothing is stored yet, so 3 is the default that the catalogue passes to the preferences.
    EXPECT_EQ(catalogue.HintNum(), 3);
    catalogue.SetHintNum(1);
    EXPECT_EQ(preferences.values.at("HintNum"), 1);
    EXPECT_EQ(catalogue.HintNum(), 1);

    catalogue.DeleteSaveKey("level_4");
    // The key is absent, so the store's Delete is not called. Once the record exists, exactly one
    // call is made.
    EXPECT_EQ(store.deletes, 0);
    store.records["level_4"] = "{}";
    catalogue.DeleteSaveKey("level_4");
    EXPECT_EQ(store.records.count("level_4"), 0u);
    EXPECT_EQ(store.deletes, 1);
}

// A catalogue built from default services must answer each call with nothing or a default: the
// progress still has its seven entries and the hint count is 3.
TEST(LevelCatalogueWithoutServices, FindsNothingAndDoesNotFail) {
    LevelCatalogue catalogue{CatalogueServices{}};
    EXPECT_FALSE(catalogue.GetSequenceLevel(GameType::Easy));
    EXPECT_FALSE(catalogue.GetLevelInfo(1));
    EXPECT_EQ(catalogue.HintNum(), 3);
    EXPECT_EQ(catalogue.LevelProDict().size(), 7u);
    catalogue.DeleteSaveKey("x");
}

}  // namespace
}  // namespace model
