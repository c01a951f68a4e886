// The game is kept shortly after each stroke that changed a mark: never in the stroke's own
// frame, at most once a second, and never for a game that was lost or finished.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "board/play/PlaySession.h"

namespace board::testing {
namespace {

using model::BlockType;
using model::GameType;

constexpr const char* kKey = "_justNow_game_data";

class PlayChangeSaveTest : public PlayScene {
  protected:
    // The mark the stored copy holds (Empty when there is no copy).
    BlockType Stored(int row, int column) {
        const std::optional<model::GameData> saved = PlaySession::LoadSaved(Store(), kKey);
        return saved ? saved->_blockTypes.At(row, column) : BlockType::Empty;
    }
    // Touch's stroke without its frame after the release: the mark is made in the last frame.
    void TouchUpToTheRelease(int row, int column) {
        const platform::Vec2 at = Centre(row, column);
        bot->Drag(at, {at.x + 12, at.y}, 6);
    }
};

TEST_F(PlayChangeSaveTest, AMarkIsKeptAFrameAfterItsStrokeAndAtMostOnceASecond) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    bot->Wait(2.0);
    EXPECT_FALSE(Store().Exists(kKey)) << "time alone changes no mark";

    TouchUpToTheRelease(0, 0);
    ASSERT_EQ(Mark(0, 0), BlockType::Black);
    EXPECT_FALSE(Store().Exists(kKey)) << "saved in the stroke's own frame";
    engine->RunFrame();
    EXPECT_EQ(Stored(0, 0), BlockType::Black);

    Touch(0, 1);
    engine->RunFrames(2);
    EXPECT_EQ(Stored(0, 1), BlockType::Empty) << "a second save within the second";
    bot->Wait(1.0);
    EXPECT_EQ(Stored(0, 1), BlockType::Black);
    EXPECT_FALSE(Screen().Session().ChangePending());
}

TEST_F(PlayChangeSaveTest, ALostGameKeepsNoCopy) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    Touch(1, 2);  // wrong: a cross and a life
    bot->Wait(0.1);
    ASSERT_TRUE(Store().Exists(kKey));
    EXPECT_EQ(PlaySession::LoadSaved(Store(), kKey)->life, 2);
    Touch(3, 1);
    Touch(3, 3);
    ASSERT_EQ(Game().life, 0);
    bot->Wait(1.5);
    EXPECT_FALSE(Store().Exists(kKey));
}

TEST_F(PlayChangeSaveTest, AFinishedGameKeepsNoCopy) {
    Start(GameOf(kFiveByFive, GameType::Begin));
    Touch(0, 0);
    bot->Wait(0.1);
    ASSERT_TRUE(Store().Exists(kKey));
    WinFiveByFive();
    ASSERT_TRUE(Screen().Finished());
    bot->Wait(1.5);
    EXPECT_FALSE(Store().Exists(kKey));
}

}  // namespace
}  // namespace board::testing
