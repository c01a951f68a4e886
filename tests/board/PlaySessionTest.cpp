// The game in progress and its save moments, on the player's store: the keys by mode, the
// rules of a save (a lost game deletes its own copy only, a finished one stores nothing), the
// progress ratio, and a saved record that cannot be read.
#include "board/play/PlaySession.h"

#include <gtest/gtest.h>

#include "PlayScene.h"
#include "model/data/RecordJson.h"

namespace board::testing {
namespace {

using model::GameType;

class PlaySessionTest : public PlayScene {};

TEST_F(PlaySessionTest, TheProgressRatioCountsTheCellsThatAgreeWithTheSolution) {
    model::GameData game = GameOf(kFiveByFive, GameType::Begin);
    // 10 of the 25 cells are empty in the solution: a fresh game already agrees there.
    EXPECT_FLOAT_EQ(PlaySession::CalcLevelPro(game), 10.0f / 25.0f);
    game._answer_our.Set(0, 0, true);
    EXPECT_FLOAT_EQ(PlaySession::CalcLevelPro(game), 11.0f / 25.0f);
    game._answer_our = game._answer;
    EXPECT_FLOAT_EQ(PlaySession::CalcLevelPro(game), 1.0f);
    EXPECT_FLOAT_EQ(PlaySession::CalcLevelPro(model::GameData{}), 0.0f);
}

TEST_F(PlaySessionTest, ASaveStoresAnUnfinishedGameUnderItsKeyAndALevelNotesItsProgress) {
    Controller().SetData().curLevel = 7;
    model::GameData level = GameOf(kFiveByFive, GameType::Begin, GameType::Level);
    level._answer_our.Set(0, 0, true);
    level._blockTypes.Set(0, 0, model::BlockType::Black);
    level.gameTime = 1234.5678f;
    PlaySession::SaveGame(level, Store());
    std::optional<model::GameData> back = PlaySession::LoadSaved(Store(), "level_7");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, level);
    EXPECT_FLOAT_EQ(Controller().LevelInfomation().infos[6].pro, 11.0f / 25.0f);
}

TEST_F(PlaySessionTest, ALostGameDeletesOnlyItsOwnCopyAndAFinishedOneStoresNothing) {
    Controller().SetData().curLevel = 7;
    const model::GameData practice = GameOf(kFiveByFive, GameType::Begin);
    model::GameData level = GameOf(kFiveByFive, GameType::Begin, GameType::Level);
    PlaySession::SaveGame(practice, Store());
    PlaySession::SaveGame(level, Store());
    ASSERT_TRUE(Store().Exists("_justNow_game_data"));
    ASSERT_TRUE(Store().Exists("level_7"));

    level.life = 0;
    PlaySession::SaveGame(level, Store());
    EXPECT_FALSE(Store().Exists("level_7"));
    EXPECT_TRUE(Store().Exists("_justNow_game_data"));

    model::GameData won = practice;
    won._answer_our = won._answer;
    for (int k = 0; k < 5; ++k) {
        won._v_nums.push_back(k);
        won._h_nums.push_back(k);
    }
    won.life = 2;
    PlaySession::SaveGame(won, Store());
    EXPECT_EQ(PlaySession::LoadSaved(Store(), "_justNow_game_data")->life, 3)
        << "the earlier copy stays as it was";
}

TEST_F(PlaySessionTest, ASavedRecordThatCannotBeReadIsLoggedAndGivesNone) {
    ASSERT_TRUE(Store().Save("_justNow_game_data", "{\"_size\":\"five\"}"));
    EXPECT_FALSE(PlaySession::LoadSaved(Store(), "_justNow_game_data").has_value());
    EXPECT_TRUE(log.Contains("the saved game _justNow_game_data cannot be read"));
    EXPECT_FALSE(PlaySession::LoadSaved(Store(), "level_400").has_value());
}

}  // namespace
}  // namespace board::testing
