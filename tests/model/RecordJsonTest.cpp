/*
 * Checks that a saved game and a level description survive the trip through JSON, and pins down
 * what the reader does with damaged input. SampleLevel supplies one 5 x 5 level and GameInProgress
 * plays three marks on it; the game tests write that game out, some after spoiling the JSON
 * object, and compare what the reader returns. Damage falls into two classes: some members make
 * the reader refuse the whole game with a message in problem, while others are replaced or rebuilt
 * and reported in notes.
 */
#include "model/data/RecordJson.h"

#include <gtest/gtest.h>

#include "AwkwardFloats.h"
#include "json/JToken.h"
#include "model/GameBuilder.h"
#include "model/MarkRules.h"

namespace model {
namespace {

// The clues must agree with blocksData, which lists the cells row by row, because a later test has
// missing clues rebuilt from the grid and expects these exact strings. v_num_s holds the rows and
// h_num_s the columns: row 0 is 1,1,0,1,0, hence "2,1"; row 1 is empty, hence ""; column 0 reads
// 1,0,1,0,1 downwards, hence "1,1,1".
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

// Sets members to values other than the reader's fallbacks: 2 lives instead of 3, a time other
// than 0, Daily instead of Easy. A member that was silently dropped and defaulted would therefore
// show up in the comparisons.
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
    // Proves that the fixture has a finished row, so the comparison above did not merely match two
    // empty lists.
    EXPECT_EQ(restored->_v_nums, std::vector<int>{1});
}

TEST(RecordJson, SavedGameTimeComesBackBitForBit) {
    GameData data = GameInProgress();
    for (float seconds : test_support::AwkwardFloats()) {
        data.gameTime = seconds;
        const std::string text = GameDataToText(data);
        std::string problem;
        const auto restored = GameDataFromText(text, &problem);
        ASSERT_TRUE(restored) << problem << " in " << text;
        // Bits are compared rather than values because == treats 0.0 and -0.0 as equal. The text
        // is streamed so that a failure shows how the number was written.
        EXPECT_EQ(test_support::Bits(restored->gameTime), test_support::Bits(seconds)) << text;
    }
}

TEST(RecordJson, GameDataMembersUnderTheirNamesInFieldOrder) {
    const json::JObject object = GameDataToJson(GameInProgress());
    // fileName is absent from this list because the game has none; the member is written only for
    // a game that carries a name.
    EXPECT_EQ(object.Keys(),
              (std::vector<std::string>{"_size", "life", "gameTime", "textureId", "_answer",
                                        "_answer_our", "_gameType", "_gameType2", "_blockTypes",
                                        "_v_num", "_h_num", "_v_nums", "_h_nums", "numX"}));
    EXPECT_EQ(object["_gameType2"].AsInt(), 6);
    // GameInProgress marks only (1,3) in row 1, yet (1,0) is expected to hold a mark too: the
    // finished row's other cells are marked in the record as well.
    EXPECT_EQ(object["_blockTypes"][1][0].AsInt(), 2);
    EXPECT_EQ(object["_blockTypes"][2][0].AsInt(), 1);
    EXPECT_TRUE(object["_answer"][0][0].AsBool());
    EXPECT_EQ(object["_v_num"][0].AsString(), "2,1");
}

TEST(RecordJson, APuzzleFilesGameKeepsItsNameAndNoOtherGameCarriesOne) {
    GameData file = GameInProgress();
    file.fileName = "my heart";
    std::string problem;
    const auto restored = GameDataFromText(GameDataToText(file), &problem);
    ASSERT_TRUE(restored) << problem;
    EXPECT_EQ(restored->fileName, "my heart");
    EXPECT_EQ(GameDataToJson(file).Keys().back(), "fileName");
    // A name of another type is no name; the game itself still reads.
    json::JObject odd = GameDataToJson(file);
    odd.Set("fileName", json::JToken(3));
    const auto oddGame = GameDataFromText(odd.ToRoundTripString(), &problem);
    ASSERT_TRUE(oddGame) << problem;
    EXPECT_EQ(oddGame->fileName, "");
}

TEST(RecordJson, DamagedGameDataIsRefusedWithAReason) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*spoil)(json::JObject&);
        const char* reason;  // part of the message
    };
    // The expected reason names the member that gets the blame, which is not always the one that
    // was changed. With _size set to 10 the 5 x 5 _answer no longer fits, so _answer is reported,
    // while a side of 100000 is rejected as _size itself. Row indices run from 0 to 4, so adding 5
    // is out of range; adding 1 repeats the row that GameInProgress already finished.
    const Case cases[] = {
        {"no side", [](json::JObject& o) { o.Remove("_size"); }, "_size"},
        {"text for the tier", [](json::JObject& o) { o.Set("_gameType", "Begin"); }, "_gameType"},
        {"fractional side", [](json::JObject& o) { o.Set("_size", 5.5); }, "_size"},
        {"no solution", [](json::JObject& o) { o.Remove("_answer"); }, "_answer"},
        {"no marks", [](json::JObject& o) { o.Set("_blockTypes", "none"); }, "_blockTypes"},
        {"short grid row", [](json::JObject& o) { o["_answer"][3].AsArray().RemoveAt(0); },
         "_answer"},
        {"grid of another side", [](json::JObject& o) { o.Set("_size", 10); }, "_answer"},
        {"giant side", [](json::JObject& o) { o.Set("_size", 100000); }, "_size"},
        {"mark outside the enumeration",
         [](json::JObject& o) { o["_blockTypes"][0].AsArray().Set(0, 7); }, "_blockTypes"},
        {"finished row outside the grid", [](json::JObject& o) { o["_v_nums"].AsArray().Add(5); },
         "_v_nums"},
        {"finished row twice", [](json::JObject& o) { o["_v_nums"].AsArray().Add(1); }, "twice"},
        {"side not of the tier", [](json::JObject& o) { o.Set("_gameType", 3); }, "tier"},
        {"negative life", [](json::JObject& o) { o.Set("life", -1); }, "life"},
        {"negative time", [](json::JObject& o) { o.Set("gameTime", -2.0); }, "gameTime"},
    };
    for (const Case& c : cases) {
        // Each case spoils a newly written object, so the damage of one case cannot leak into the
        // next.
        json::JObject object = GameDataToJson(GameInProgress());
        c.spoil(object);
        std::string problem;
        EXPECT_FALSE(GameDataFromJson(object, &problem)) << c.what;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
    // Failures before any member is read: text cut off in the middle, valid JSON that is an array
    // instead of an object, and no text at all.
    std::string problem;
    EXPECT_FALSE(GameDataFromText("{\"_size\":", &problem));
    EXPECT_NE(problem.find("not JSON"), std::string::npos);
    EXPECT_FALSE(GameDataFromText("[1,2]", &problem));
    EXPECT_FALSE(GameDataFromText("", &problem));
}

// A member the game can do without costs only itself: it takes a fresh game's value or is
// rebuilt from the grids, and a note names it; everything else comes back as saved.
TEST(RecordJson, GameMissingAMemberKeepsTheRest) {
    struct Case {
        const char* what;
        void (*spoil)(json::JObject&);
        // An empty body means the reader must restore the saved value exactly, by rebuilding it
        // from the grids.
        void (*expect)(GameData&);  // applied to the saved game: what comes back
        const char* noted;          // the start of the one note
    };
    // Wrong types are not converted: the text "4" for numX gives 0, not 4. The huge life value is
    // 2 to the power 40, too large for a 32-bit int, and takes the default of 3 instead of being
    // cut down. A clue list with four entries instead of five is rebuilt as a whole.
    const Case cases[] = {
        {"no lives", [](json::JObject& o) { o.Remove("life"); }, [](GameData& d) { d.life = 3; },
         "member life is missing; it takes 3"},
        {"huge lives", [](json::JObject& o) { o.Set("life", int64_t{1} << 40); },
         [](GameData& d) { d.life = 3; }, "member life is 1099511627776, not an integer"},
        {"text for the time", [](json::JObject& o) { o.Set("gameTime", "12"); },
         [](GameData& d) { d.gameTime = 0; }, "member gameTime is \"12\", not a number"},
        {"fractional picture", [](json::JObject& o) { o.Set("textureId", 1.5); },
         [](GameData& d) { d.textureId = 0; }, "member textureId is 1.5"},
        {"no mode", [](json::JObject& o) { o.Remove("_gameType2"); },
         [](GameData& d) { d._gameType2 = GameType::Easy; }, "member _gameType2 is missing"},
        {"text for numX", [](json::JObject& o) { o.Set("numX", "4"); },
         [](GameData& d) { d.numX = 0; }, "member numX is \"4\", not an integer; it takes 0"},
        {"no row clues", [](json::JObject& o) { o.Remove("_v_num"); }, [](GameData&) {},
         "member _v_num is missing; it is rebuilt from _answer"},
        {"short column clues", [](json::JObject& o) { o["_h_num"].AsArray().RemoveAt(0); },
         [](GameData&) {}, "member _h_num is [\"1,2\",\"1\",\"1,2\",\"3\"], not a list of 5"},
        {"no filled cells", [](json::JObject& o) { o.Remove("_answer_our"); }, [](GameData&) {},
         "member _answer_our is missing; it is rebuilt from _blockTypes"},
        {"no finished rows", [](json::JObject& o) { o.Remove("_v_nums"); }, [](GameData&) {},
         "member _v_nums is missing; it is rebuilt from the filled cells"},
        {"text for finished columns", [](json::JObject& o) { o.Set("_h_nums", "none"); },
         [](GameData&) {}, "member _h_nums is \"none\", not a list of column indices"},
    };
    const GameData saved = GameInProgress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json::JObject object = GameDataToJson(saved);
        c.spoil(object);
        std::string problem;
        std::vector<std::string> notes;
        const auto restored = GameDataFromJson(object, &problem, &notes);
        ASSERT_TRUE(restored) << problem;
        // Starting from the saved game and changing at most one member makes the comparison cover
        // every other member too.
        GameData expected = saved;
        c.expect(expected);
        EXPECT_EQ(*restored, expected);
        // Must be an ASSERT, since the next line indexes the list.
        ASSERT_EQ(notes.size(), 1u);
        // A result of 0 from rfind with start position 0 means that the note begins with the
        // expected text.
        EXPECT_EQ(notes[0].rfind(c.noted, 0), 0u) << notes[0];
    }
}

// Finished lines are rebuilt by the rule that finishes them, final marks included.
TEST(RecordJson, FinishedLinesAreRebuiltFromTheFilledCells) {
    GameData saved = GameInProgress();
    for (int c = 0; c < 5; ++c) {
        // Row 2 is filled in all five columns, and (2,0) is already Black from GameInProgress, so
        // this also repeats a mark. Column 2 has its only filled cell at (2,2), so the loop gives
        // that column everything it needs as well.
        if (saved._answer.At(2, c)) ApplyMark(saved, BlockType::Black, 2, c);  // row 2 done
    }
    ASSERT_EQ(saved._v_nums, (std::vector<int>{1, 2}));
    json::JObject object = GameDataToJson(saved);
    object.Remove("_v_nums");
    object.Remove("_h_nums");
    std::string problem;
    const auto restored = GameDataFromJson(object, &problem);
    ASSERT_TRUE(restored) << problem;
    // Vector equality depends on order, so the rebuilt list must have the same sequence as the one
    // collected during play.
    EXPECT_EQ(restored->_v_nums, saved._v_nums);
    EXPECT_EQ(restored->_h_nums, saved._h_nums);
    EXPECT_EQ(restored->_blockTypes, saved._blockTypes);
}

TEST(RecordJson, LevelInfoRoundTripsAndReadsTheCatalogueForm) {
    const LevelInfo info = SampleLevel();
    std::string problem;
    const auto restored =
        LevelInfoFromJson(json::JToken::Parse(LevelInfoToJson(info).ToString()), &problem);
    ASSERT_TRUE(restored) << problem;
    EXPECT_EQ(*restored, info);

    // The reader skips the unknown member extra and does not compare list lengths with levelSize:
    // three cells and two row clues are accepted for a side of 10.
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

    // Unlike some members of a game, a missing level member has no fallback. numX is the one
    // reported here.
    EXPECT_FALSE(LevelInfoFromJson(json::JToken::Parse(R"({"_gameType":1})"), &problem));
    EXPECT_NE(problem.find("numX"), std::string::npos);
    // A clue given as the number 1 instead of text is an error, not something to convert.
    EXPECT_FALSE(LevelInfoFromJson(
        json::JToken::Parse(R"({"_gameType":1,"numX":0,"levelSize":5,"textureId":1,)"
                            R"("v_num_s":[1],"h_num_s":[],"blocksData":[]})"),
        &problem));
    EXPECT_NE(problem.find("v_num_s"), std::string::npos);
}

}  // namespace
}  // namespace model
