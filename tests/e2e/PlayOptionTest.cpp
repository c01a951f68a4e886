// `--play`: the values the program refuses before anything is played, and the day that has
// not come yet on the game's clock.
#include <gtest/gtest.h>

#include <string>

#include "ProgramRun.h"

namespace {

using e2e::RunResult;

class PlayOption : public e2e::ProgramRun {};

TEST_F(PlayOption, BadValuesAreRefusedNamingTheAcceptedForms) {
    for (const char* value :
         {"practice",          "practice:",       "practice:5",     "practice:-1",
          "practice:Beginner", "practice:Level",  "practice:Daily", "level:0",
          "level:401",         "level:1.5",       "level:",         "level:x",
          "daily:2024-2-30",   "daily:2024-13-1", "daily:2024-3",   "daily:1969-12-31",
          "daily:2024-3-7-1",  "daily:2024/3/7",  "tutorial:1",     "''"}) {
        SCOPED_TRACE(value);
        const RunResult run = Nonogram(std::string("--exit-after-frames 1 --play ") + value);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("--play needs practice:TIER (TIER Begin, Easy, Mid, Hard, "
                                  "Expert or 0..4), level:N (N 1..400) or daily:Y-M-D"),
                  std::string::npos)
            << run.output;
    }
    const RunResult alone = Nonogram("--exit-after-frames 1 --play");
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.output.find("--play needs practice:TIER"), std::string::npos) << alone.output;
    const RunResult withScreen = Nonogram("--exit-after-frames 1 --play level:1 --screen UI/Coin");
    EXPECT_EQ(withScreen.exitCode, 2);
    EXPECT_NE(withScreen.output.find("does not go with --screen"), std::string::npos);
    EXPECT_NE(Nonogram("--help").output.find("--play GAME"), std::string::npos);
}

TEST_F(PlayOption, ADayTheClockHasNotReachedIsRefused) {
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
