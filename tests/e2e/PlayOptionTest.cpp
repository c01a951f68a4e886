// `--play`: the game opened over the main menu at launch as the menus would open it, with
// nothing else over it; the values the program refuses before anything is played, and the day
// that has not come yet on the game's clock.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DrivenProgram.h"
#include "ProgramRun.h"
#include "json/JToken.h"

namespace {

using e2e::FindNode;
using e2e::RunResult;

// Each call of Nonogram is a process of its own, but all the calls of one test share that test's
// data folder, so a later run starts from what an earlier one saved. The order of the runs is
// therefore part of each test. Results are read back from the exit code, the output, and the JSON
// files that the script's tree and dump commands write.
class PlayOption : public e2e::ProgramRun {
  protected:
    json::JToken ReadJson(const std::string& name) { return e2e::ReadJsonFile(Path(name)); }
    // The stores as the next run finds them.
    json::JToken Dump(const std::string& now) {
        // A dump is itself a start of the program, without --play and on the clock given, so it
        // must leave alone the values that the tests compare across it.
        const RunResult run = Nonogram("--now " + now, "dump " + Path("dump.json") + "\nquit\n");
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // A failed run is recorded here, since dump.json may still be there from an earlier call.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadJson("dump.json");
    }
    bool Missing(const json::JToken& token) { return token.IsAbsent() || token.IsNone(); }
};

TEST_F(PlayOption, TheGameOpensOverTheMenuWithNothingElseOverIt) {
    // The odd capitals check that the tier's name is matched whatever its case; the header must
    // still read Hard.
    const RunResult run =
        Nonogram("--play practice:hArD", "frames 30\ntree " + Path("tree.json") + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json::JToken tree = ReadJson("tree.json");
    // Comparing the whole list fixes the order too, the menu first and the game after it, and any
    // third screen fails it.
    EXPECT_EQ(tree["screens"].ToString(), "[\"UI/MainBoard\",\"UI/GameBoard\"]");
    EXPECT_EQ(FindNode(tree["root"], "GameBoard/BG/Head/Mode")["text"].AsString(), "Hard");
    // The tutorial is not offered over it; it waits for the next start.
    EXPECT_EQ(run.output.find("UI/TutorialBoard"), std::string::npos) << run.output;
    // Still unset after the game's run and after the dump's own start, so the plain run below is
    // the one that sets it.
    EXPECT_TRUE(Missing(Dump("2024-03-07T10:00:00")["settings"]["is_do_tutorial"]));
    const RunResult plain = Nonogram("", "frames 30\ntree " + Path("plain.json") + "\nquit\n");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_EQ(ReadJson("plain.json")["screens"].ToString(),
              "[\"UI/MainBoard\",\"UI/TutorialBoard\"]");
    EXPECT_FALSE(Missing(Dump("2024-03-07T10:00:00")["settings"]["is_do_tutorial"]));
}

TEST_F(PlayOption, NoStartAdvertOverTheFirstGameButOverOneTheMenuStarts) {
    // The first day passes, so a game started on the 9th would open with its start advert; the
    // advert moves lastAD on by the configured pause.
    ASSERT_EQ(Nonogram("--now 2024-03-07T10:00:00", "frames 30\nquit\n").exitCode, 0);
    // The value to compare with, taken after the first day's run and before any game is started.
    const int64_t before =
        Dump("2024-03-07T10:00:00")["saves"]["DataController_setData"]["lastAD"]["unixSeconds"]
            .AsLong();
    ASSERT_EQ(Nonogram("--now 2024-03-09T10:00:00 --play practice:Begin",
                       "frames 60\ntree " + Path("tree.json") + "\nquit\n")
                  .exitCode,
              0);
    EXPECT_EQ(ReadJson("tree.json")["screens"].ToString(), "[\"UI/MainBoard\",\"UI/GameBoard\"]");
    // An unchanged time shows that no start advert ran, even one that had closed before the tree
    // was written.
    EXPECT_EQ(
        Dump("2024-03-09T10:00:00")["saves"]["DataController_setData"]["lastAD"]["unixSeconds"]
            .AsLong(),
        before);
    // Same clock and same data, but the game is started from the menu. This proves an advert was
    // due on the 9th; without it the equality above would also hold if adverts never came.
    ASSERT_EQ(Nonogram("--now 2024-03-09T10:00:00",
                       "frames 30\ntap Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/"
                       "Btn_Practise\nframes 30\nquit\n")
                  .exitCode,
              0);
    EXPECT_GT(
        Dump("2024-03-09T10:00:00")["saves"]["DataController_setData"]["lastAD"]["unixSeconds"]
            .AsLong(),
        before);
}

TEST_F(PlayOption, ALevelResumesItsSavedGameAndBecomesTheCurrentLevel) {
    // A cell marked by the keyboard, then the game left by quitting: saved under level_3.
    ASSERT_EQ(Nonogram("--play level:3", "frames 30\nkey Down\nkey Space\nquit\n").exitCode, 0);
    const json::JToken first = Dump("2024-03-07T10:00:00")["saves"];
    ASSERT_TRUE(first["level_3"].IsObject()) << first.ToString();
    EXPECT_EQ(first["DataController_setData"]["curLevel"].AsInt(), 3);
    // Kept as text, so that the whole grid can be compared with the one saved by the second run.
    const std::string marks = first["level_3"]["_blockTypes"].ToString();
    // Resumed, played on without a mark and left again: the mark is still there.
    ASSERT_EQ(Nonogram("--play level:3", "frames 30\nquit\n").exitCode, 0);
    const json::JToken second = Dump("2024-03-07T10:00:00")["saves"];
    EXPECT_EQ(second["level_3"]["_blockTypes"].ToString(), marks);
    // Two untouched grids would be equal as well, so the text must also hold a 1 or a 2, the mark
    // left by the first run.
    EXPECT_NE(marks.find_first_of("12"), std::string::npos) << marks;
}

TEST_F(PlayOption, ADailyGameIsSavedUnderItsDay) {
    // The day asked for is two days before the clock's, so it is the day named, not today, that
    // must show in the header and in the save's key.
    const RunResult run = Nonogram("--now 2024-03-07T10:00:00 --play daily:2024-3-5",
                                   "frames 30\ntree " + Path("tree.json") + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(FindNode(ReadJson("tree.json")["root"], "GameBoard/BG/Head/Mode")["text"].AsString(),
              "2024-3-5");
    const json::JToken saves = Dump("2024-03-07T10:00:00")["saves"];
    // The key has slashes where the option and the header have hyphens, and no padding zeros:
    // 2024-3-5 is saved under 2024/3/5.
    ASSERT_TRUE(saves["2024/3/5"].IsObject()) << saves.ToString();
    EXPECT_EQ(saves["2024/3/5"]["_gameType2"].AsInt(), 6);
}

TEST_F(PlayOption, BadValuesAreRefusedNamingTheAcceptedForms) {
    // Numbers sit just outside their ranges: 5 and -1 for tiers 0..4, 0 and 401 for levels 1..400.
    // Beginner checks that a name merely starting with Begin is not enough. February 2024 has 29
    // days, so the 30th is no date, and 1969-12-31 is the day before the Unix epoch.
    for (const char* value : {"practice",
                              "practice:",
                              "practice:5",
                              "practice:-1",
                              "practice:Beginner",
                              "practice:Level",
                              "practice:Daily",
                              "level:0",
                              "level:401",
                              "level:1.5",
                              "level:",
                              "level:x",
                              "daily:2024-2-30",
                              "daily:2024-13-1",
                              "daily:2024-3",
                              "daily:1969-12-31",
                              "daily:2024-3-7-1",
                              "daily:2024/3/7",
                              "tutorial:1",
                              "''",
                              "file:"}) {
        SCOPED_TRACE(value);
        // The value goes through a shell, which turns the quoted '' into an empty argument. The
        // frame limit ends the run even if a bad value is accepted, so the exit code fails the
        // test instead of a hang.
        const RunResult run = Nonogram(std::string("--exit-after-frames 1 --play ") + value);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("--play needs practice:TIER (TIER Begin, Easy, Mid, Hard, "
                                  "Expert or 0..4), level:N (N 1..400), daily:Y-M-D (e.g. "
                                  "daily:2024-3-7) or file:PATH"),
                  std::string::npos)
            << run.output;
    }
    // Here --play is the last word with no value after it, unlike the empty value in the list.
    const RunResult alone = Nonogram("--exit-after-frames 1 --play");
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.output.find("--play needs practice:TIER"), std::string::npos) << alone.output;
    // level:1 is within the range, so the refusal can only come from the pairing with --screen.
    const RunResult withScreen = Nonogram("--exit-after-frames 1 --play level:1 --screen UI/Coin");
    EXPECT_EQ(withScreen.exitCode, 2);
    EXPECT_NE(withScreen.output.find("does not go with --screen"), std::string::npos);
    EXPECT_NE(Nonogram("--help").output.find("--play GAME"), std::string::npos);
}

TEST_F(PlayOption, ADayTheClockHasNotReachedIsRefused) {
    // One minute before midnight. The date is well formed, so the message names the day instead of
    // listing the accepted forms; sixty seconds later the same value is accepted.
    const RunResult tomorrow =
        Nonogram("--exit-after-frames 1 --now 2024-03-07T23:59:00 --play daily:2024-3-8");
    EXPECT_EQ(tomorrow.exitCode, 2);
    EXPECT_NE(tomorrow.output.find("--play daily:2024-3-8: that day has not come yet"),
              std::string::npos)
        << tomorrow.output;
    // Its first second counts as reached.
    EXPECT_EQ(
        Nonogram("--exit-after-frames 1 --now 2024-03-08T00:00:00 --play daily:2024-3-8").exitCode,
        0);
}

}  // namespace
