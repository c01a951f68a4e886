// The real program driven through `--script -` on the test's data folder, as ScriptedWinTest
// and the kill test play it: the command line, its standard error, the tree on screen.
#pragma once

#include <string>

#include "BoardOnScreen.h"
#include "DrivenProgram.h"
#include "ProgramRun.h"

namespace e2e {

class ScriptedGame : public ProgramRun {
  protected:
    static constexpr const char* kNow = "--now 2024-03-07T10:00:00 --seed 7";

    // Run through exec, so that the process the test holds is the game itself.
    std::string Command(const std::string& arguments) {
        return "cd '" + dir_ + "' && LANGUAGE=en XDG_DATA_HOME='" + Path("xdg") + "' exec " +
               NONOGRAM_BINARY + " --headless --data-dir " + Path("data") + " " + kNow + " " +
               arguments + " --script - 2>" + Path("stderr.txt");
    }
    std::string Stderr() { return ReadTextFile(Path("stderr.txt")); }
    json::JToken Tree(Driven& game) {
        const std::string reply = game.Ask("tree " + Path("tree.json"));
        EXPECT_EQ(reply, "ok");
        return ReadJsonFile(Path("tree.json"));
    }
    // Frames until `screen` is open (at most `seconds` of virtual time); the last tree.
    json::JToken WaitForScreen(Driven& game, const std::string& screen, int seconds) {
        json::JToken tree = Tree(game);
        for (int i = 0; i < seconds * 4 && !HasScreen(tree, screen); ++i) {
            EXPECT_EQ(game.Ask("wait 0.25"), "ok");
            tree = Tree(game);
        }
        return tree;
    }
};

}  // namespace e2e
