// Two copies of the game on one data folder: the second says why and exits with a failure,
// the first plays on; once the first has quit the folder is free. Games in memory share
// nothing and are never refused.
#include <gtest/gtest.h>

#include "ScriptedGame.h"

namespace {

using e2e::Driven;

class SecondCopy : public e2e::ScriptedGame {};

TEST_F(SecondCopy, ASecondCopyOnTheSameFolderIsRefusedWhileTheFirstRuns) {
    Driven first(Command(""));
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.Ask("frames 2"), "ok") << Stderr();

    const e2e::RunResult second = Nonogram("--exit-after-frames 1");
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.output.find("another copy of the game is already running on the data "
                                 "folder " +
                                 Path("data")),
              std::string::npos)
        << second.output;

    EXPECT_EQ(first.Ask("frames 2"), "ok") << "the first copy plays on";
    EXPECT_EQ(first.Ask("quit"), "ok");
    EXPECT_EQ(first.Finish(), 0) << Stderr();
    const e2e::RunResult later = Nonogram("--exit-after-frames 1");
    EXPECT_EQ(later.exitCode, 0) << later.output;
}

TEST_F(SecondCopy, GamesInMemoryAreNeverRefused) {
    Driven first(Command("--data-dir :memory:"));
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.Ask("frames 2"), "ok") << Stderr();
    const e2e::RunResult second = Nonogram("--data-dir :memory: --exit-after-frames 1");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(first.Ask("quit"), "ok");
    EXPECT_EQ(first.Finish(), 0);
}

}  // namespace
