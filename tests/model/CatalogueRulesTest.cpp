/*
 * Checks the pure rules for finding levels: asset and atlas paths, the order in which a sequence
 * hands out indices, and the keys of level names. The rules keep no state. A sequence step takes
 * the stored index and returns the one to play with the one to store, which the caller passes to
 * the next step.
 */
#include "model/CatalogueRules.h"

#include <gtest/gtest.h>

#include "model/StaticData.h"

namespace model {
namespace {

TEST(CatalogueRules, Paths) {
    EXPECT_EQ(LevelAssetPath(GameType::Begin), "Begin");
    EXPECT_EQ(LevelAssetPath(GameType::Expert), "Expert");
    EXPECT_EQ(LevelAtlasPath(GameType::Mid), "Atlas/Mid");
    for (GameType bad :
         {GameType::Defaut, GameType::Level, GameType::Daily, static_cast<GameType>(17)}) {
        // Values that are not one of the level tiers give no path, even when they are valid modes
        // elsewhere.
        EXPECT_FALSE(LevelAssetPath(bad));
        EXPECT_FALSE(LevelAtlasPath(bad));
    }
    EXPECT_EQ(DailyAssetPath(3), "Daily/2020-3");
    EXPECT_EQ(DailyAssetPath(12), "Daily/2020-12");
    EXPECT_EQ(BadGameTypeMessage(GameType::Level), "gameType有误:5");
    EXPECT_EQ(BadGameTypeMessage(GameType::Defaut), "gameType有误:-1");
}

TEST(CatalogueRules, PracticeSequenceRepeatsTheLastEntryThenStartsOver) {
    const int max = StaticData::gameMode_maxNum().at(GameType::Begin);
    std::vector<int> handedOut;
    int stored = -1;
    for (int start = 0; start < 13; ++start) {
        const SequenceStep step = NextSequenceStep(stored, max);
        ASSERT_TRUE(step.index);
        handedOut.push_back(*step.index);
        stored = step.stored;
    }
    EXPECT_EQ(handedOut, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 0, 1}));

    const SequenceStep from8 = NextSequenceStep(8, 9);
    EXPECT_EQ(from8.index, 9);
    EXPECT_EQ(from8.stored, 9);
    const SequenceStep from9 = NextSequenceStep(9, 9);
    EXPECT_EQ(from9.index, 9);
    // Storing -1 after the repeat of 9 is what makes the following step start again at 0.
    EXPECT_EQ(from9.stored, -1);

    const SequenceStep beyond = NextSequenceStep(10, 9);
    EXPECT_FALSE(beyond.index);
    // An index past the maximum is left as it was, so the sequence stays stuck there.
    EXPECT_EQ(beyond.stored, 10);
    EXPECT_EQ(NextSequenceStep(-5, 99).index, 0);
}

TEST(CatalogueRules, LevelNameKey) {
    LevelInfo info;
    info._gameType = GameType::Hard;
    info.textureId = 30;
    EXPECT_EQ(LevelNameKey(info), "Hard30");
    info._gameType = GameType::Easy;
    info.textureId = 112;
    EXPECT_EQ(LevelNameKey(info), "Easy112");
}

}  // namespace
}  // namespace model
