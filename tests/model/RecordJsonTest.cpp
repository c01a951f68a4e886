#include "model/data/RecordJson.h"

#include <gtest/gtest.h>

#include "json/JToken.h"
#include "model/GameBuilder.h"
#include "model/MarkRules.h"

namespace model {
namespace {

LevelInfo SampleLevel() {
    LevelInfo info;
    info._gameType = GameType::Begin;
    info.numX = 4;
    info.levelSize = 5;
    info.textureId = 7;
    info.blocksData = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1};
    info.v_num_s = {"2,1", "", "5", "1,2", "1,1"};
    info.h_num_s = {"1,1,1", "1,2", "1", "1,2", "3"};
    return info;
}

GameData GameInProgress() {
    GameData data = BuildGameData(GameType::Begin, SampleLevel());
    data._gameType2 = GameType::Daily;
    data.gameTime = 12.345f;
    data.life = 2;
    ApplyMark(data, BlockType::X, 1, 3);  // finishes the empty row 1
    ApplyMark(data, BlockType::Black, 2, 0);
    ApplyMark(data, BlockType::X, 0, 2);
    return data;
}

TEST(RecordJson, GameDataRoundTripsFieldForField) {
    const GameData data = GameInProgress();
    const std::string text = GameDataToText(data);
    std::string problem;
    const auto restored = GameDataFromText(text, &problem);
    ASSERT_TRUE(restored) << problem;
    EXPECT_EQ(*restored, data);
    EXPECT_EQ(restored->gameTime, 12.345f);
    EXPECT_EQ(restored->_v_nums, std::vector<int>{1});
}

TEST(RecordJson, GameDataMembersUnderTheirNamesInFieldOrder) {
    const json::JObject object = GameDataToJson(GameInProgress());
    EXPECT_EQ(object.Keys(),
              (std::vector<std::string>{"_size", "life", "gameTime", "textureId", "_answer",
                                        "_answer_our", "_gameType", "_gameType2", "_blockTypes",
                                        "_v_num", "_h_num", "_v_nums", "_h_nums", "numX"}));
    EXPECT_EQ(object["_gameType2"].AsInt(), 6);
    EXPECT_EQ(object["_blockTypes"][1][0].AsInt(), 2);
    EXPECT_EQ(object["_blockTypes"][2][0].AsInt(), 1);
    EXPECT_TRUE(object["_answer"][0][0].AsBool());
    EXPECT_EQ(object["_v_num"][0].AsString(), "2,1");
}

TEST(RecordJson, DamagedGameDataIsRefusedWithAReason) {
    struct Case {
        const char* what;
        void (*spoil)(json::JObject&);
        const char* reason;  // part of the message
    };
    const Case cases[] = {
        {"missing member", [](json::JObject& o) { o.Remove("life"); }, "life"},
        {"text for a number", [](json::JObject& o) { o.Set("numX", "4"); }, "numX"},
        {"fractional int", [](json::JObject& o) { o.Set("textureId", 1.5); }, "textureId"},
        {"huge int", [](json::JObject& o) { o.Set("life", int64_t{1} << 40); }, "life"},
        {"short grid row", [](json::JObject& o) { o["_answer"][3].AsArray().RemoveAt(0); },
         "_answer"},
        {"grid of another side", [](json::JObject& o) { o.Set("_size", 10); }, "_answer"},
        {"giant side", [](json::JObject& o) { o.Set("_size", 100000); }, "_size"},
        {"mark outside the enumeration",
         [](json::JObject& o) { o["_blockTypes"][0].AsArray().Set(0, 7); }, "_blockTypes"},
        {"finished row outside the grid", [](json::JObject& o) { o["_v_nums"].AsArray().Add(5); },
         "_v_nums"},
        {"finished row twice", [](json::JObject& o) { o["_v_nums"].AsArray().Add(1); }, "twice"},
        {"clue list too short", [](json::JObject& o) { o["_h_num"].AsArray().RemoveAt(0); },
         "clue counts"},
        {"side not of the tier", [](json::JObject& o) { o.Set("_gameType", 3); }, "tier"},
        {"negative life", [](json::JObject& o) { o.Set("life", -1); }, "life"},
        {"negative time", [](json::JObject& o) { o.Set("gameTime", -2.0); }, "gameTime"},
    };
    for (const Case& c : cases) {
        json::JObject object = GameDataToJson(GameInProgress());
        c.spoil(object);
        std::string problem;
        EXPECT_FALSE(GameDataFromJson(object, &problem)) << c.what;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
    std::string problem;
    EXPECT_FALSE(GameDataFromText("{\"_size\":", &problem));
    EXPECT_NE(problem.find("not JSON"), std::string::npos);
    EXPECT_FALSE(GameDataFromText("[1,2]", &problem));
    EXPECT_FALSE(GameDataFromText("", &problem));
}

TEST(RecordJson, LevelInfoRoundTripsAndReadsTheCatalogueForm) {
    const LevelInfo info = SampleLevel();
    std::string problem;
    const auto restored =
        LevelInfoFromJson(json::JToken::Parse(LevelInfoToJson(info).ToString()), &problem);
    ASSERT_TRUE(restored) << problem;
    EXPECT_EQ(*restored, info);

    const auto parsed = LevelInfoFromJson(
        json::JToken::Parse(
            R"({"_gameType":1,"numX":8,"levelSize":10,"textureId":102,)"
            R"("v_num_s":["","6"],"h_num_s":["5"],"blocksData":[0,1,2],"extra":1})"),
        &problem);
    ASSERT_TRUE(parsed) << problem;
    EXPECT_EQ(parsed->_gameType, GameType::Easy);
    EXPECT_EQ(parsed->textureId, 102);
    EXPECT_EQ(parsed->v_num_s, (std::vector<std::string>{"", "6"}));
    EXPECT_EQ(parsed->blocksData, (std::vector<int>{0, 1, 2}));

    EXPECT_FALSE(LevelInfoFromJson(json::JToken::Parse(R"({"_gameType":1})"), &problem));
    EXPECT_NE(problem.find("numX"), std::string::npos);
    EXPECT_FALSE(LevelInfoFromJson(
        json::JToken::Parse(R"({"_gameType":1,"numX":0,"levelSize":5,"textureId":1,)"
                            R"("v_num_s":[1],"h_num_s":[],"blocksData":[]})"),
        &problem));
    EXPECT_NE(problem.find("v_num_s"), std::string::npos);
}

}  // namespace
}  // namespace model
