// Scripted wins: the real program started with `--play`, driven through `--script -` as a
// player would play it. The driver reads the clues off the screen (`tree`), solves the puzzle
// from them alone, drags one stroke over every run of filled cells, and ends in the finish
// dialog; a later run's `dump` shows the win recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "json/JToken.h"
#include "model/solver/Solver.h"

namespace {

using e2e::Driven;

// A key the dump does not have.
bool Missing(const json::JToken& token) {
    return token.IsAbsent() || token.IsNone();
}

class ScriptedWin : public e2e::ScriptedGame {
  protected:
    // The game `arguments` start won, then the program quit.
    void WinAndQuit(const std::string& arguments) {
        Driven game(Command(arguments));
        ASSERT_TRUE(game.Started());
        PlayToTheFinish(game);
        if (HasFailure()) return;
        EXPECT_EQ(game.Ask("quit"), "ok");
        EXPECT_EQ(game.Finish(), 0) << Stderr();
    }

    // The stores as a later run finds them (the records are written when the game quits).
    json::JToken Dump() {
        const e2e::RunResult run =
            Nonogram(std::string(kNow), "dump " + Path("dump.json") + "\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return e2e::ReadJsonFile(Path("dump.json"));
    }
};

class ScriptedPracticeWin : public ScriptedWin, public ::testing::WithParamInterface<int> {};

TEST_P(ScriptedPracticeWin, OnePuzzleOfTheTierPlayedFromItsCluesToTheFinishDialog) {
    const int tier = GetParam();
    WinAndQuit("--play practice:" + std::to_string(tier));
    if (HasFailure()) return;
    const json::JToken dump = Dump();
    // The won game leaves no saved copy to continue.
    EXPECT_TRUE(Missing(dump["saves"]["_justNow_game_data"])) << dump["saves"].ToString();
    const json::JToken statistics = dump["saves"]["DataController_statisticsData"];
    if (tier == 0) {
        // The tier Begin is not counted in the statistics.
        if (statistics.IsObject()) {
            EXPECT_EQ(statistics["games"].ToString(), "[0,0,0,0]");
        }
    } else {
        ASSERT_TRUE(statistics.IsObject()) << dump["saves"].ToString();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(statistics["games"][k].AsInt(), k == tier - 1 ? 1 : 0) << k;
        }
    }
}

std::string TierName(const ::testing::TestParamInfo<int>& info) {
    const char* names[] = {"Begin", "Easy", "Mid", "Hard", "Expert"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryTier, ScriptedPracticeWin, ::testing::Values(0, 1, 2, 3, 4),
                         TierName);

TEST_F(ScriptedWin, TheFirstNumberedLevelWonOpensTheNext) {
    WinAndQuit("--play level:1");
    if (HasFailure()) return;
    const json::JToken dump = Dump();
    EXPECT_TRUE(Missing(dump["saves"]["level_1"]));
    const json::JToken set = dump["saves"]["DataController_setData"];
    ASSERT_TRUE(set.IsObject()) << dump["saves"].ToString();
    EXPECT_EQ(set["curMaxLevel"].AsInt(), 2);
    EXPECT_EQ(set["curLevel"].AsInt(), 2);
}

}  // namespace
