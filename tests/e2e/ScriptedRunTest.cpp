// The program itself, run headless with scripts: what a reviewer or CI does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"
#include "json/JToken.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunResult;

using ScriptedRun = e2e::ProgramRun;

// The script names each command once or more and is written to script.txt, one command a line. A
// line that fails ends the run with exit code 1, so a code of 0 means every line up to quit
// passed. It is asserted first because the checks after it read files the script should have made.
TEST_F(ScriptedRun, GalleryScriptTapsDragsShootsAndDumps) {
    const RunResult run = Nonogram("--screen UI/WidgetGallery --seed 7",
                                   "expect-node WidgetGallery\n"
                                   "tap WidgetGallery/Buttons/Play\n"
                                   "tap 540 960\n"
                                   "drag 300 1300 300 1100 8\n"
                                   "key Escape\n"
                                   "wait 0.25\n"
                                   "screenshot " +
                                       Path("gallery.png") +
                                       "\n"
                                       "dump " +
                                       Path("dump.json") +
                                       "\n"
                                       "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The picture itself is not compared; the size only rules out an empty or cut-off file.
    EXPECT_GT(fs::file_size(Path("gallery.png")), 1000u);
    std::ifstream in(Path("dump.json"));
    // The extra parentheses round the first iterator are needed: without them C++ would read this
    // line as the declaration of a function named text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const json::JToken dump = json::JToken::Parse(text);
    EXPECT_TRUE(dump["settings"].IsObject());
    EXPECT_TRUE(dump["saves"].IsObject());
    // The run keeps its player database in the data folder under the test's own directory, so it
    // starts without another test's records.
    EXPECT_TRUE(fs::exists(Path("data/player.sqlite")));
}

TEST_F(ScriptedRun, FailingCommandPrintsItsLineAndExitsNonZero) {
    const RunResult run = Nonogram("--screen UI/WidgetGallery",
                                   "frames 2\nexpect-node WidgetGallery/NoSuchPanel\nframes 2\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(":2: expect-node WidgetGallery/NoSuchPanel: no node"),
              std::string::npos)
        << run.output;
}

TEST_F(ScriptedRun, LinesThatWouldRunForEverOrSayTooMuchAreRefusedWithFileAndLine) {
    // Each reason is searched for as part of the output, so a row may give just the beginning of
    // the message, as the later wait rows do. The numbers sit just past a limit (3600.5, 216001, 0
    // steps) or far past it. An infinite or nan coordinate is answered with the command's usage,
    // while a finite one that is too large, such as -1e12, gets the message about the range.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"wait 1e30", "wait needs SECONDS from 0 to 3600 (virtual time)"},
        {"wait 3600.5", "wait needs SECONDS from 0 to 3600"},
        {"wait nan", "wait needs SECONDS from 0 to 3600"},
        {"wait inf", "wait needs SECONDS from 0 to 3600"},
        {"wait -1", "wait needs SECONDS from 0 to 3600"},
        {"wait 1 2", "wait needs SECONDS from 0 to 3600"},
        {"frames 216001", "frames needs a whole number N from 0 to 216000"},
        {"frames -3", "frames needs a whole number N from 0 to 216000"},
        {"frames 2.5", "frames needs a whole number N from 0 to 216000"},
        {"drag 100 900 600 900 99999999", "drag STEPS must be a whole number from 1 to 10000"},
        {"drag 100 900 600 900 0", "drag STEPS must be a whole number from 1 to 10000"},
        {"drag 100 900 inf 900", "drag needs X1 Y1 X2 Y2 [STEPS]"},
        {"drag 100 900 600", "drag needs X1 Y1 X2 Y2 [STEPS]"},
        {"drag 100 900 600 -1e12", "drag: coordinates must lie within -10000 and 10000"},
        {"tap 1e30 960", "tap: coordinates must lie within -10000 and 10000"},
        {"press 540 nan", "press needs X Y"},
        {"move 540", "move needs X Y"},
        {"release now", "release takes nothing"},
        {"key", "key needs one key name"},
        {"key Escape Enter", "key needs one key name"},
        {"quit extra", "quit takes nothing"},
        {"frobnicate 3", "unknown command \"frobnicate\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The passing frames 1 in front makes the tested line number 2, which shows that the
        // number is counted and not fixed. The screenshot behind it is the probe for whether the
        // script went on.
        const RunResult run =
            Nonogram("--screen UI/WidgetGallery", std::string("frames 1\n") + c.line +
                                                      "\nscreenshot " + Path("after.png") + "\n");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // For the row frames 216001 the text looked for is the path of script.txt, then ":2:
        // frames 216001: frames needs a whole number N from 0 to 216000".
        EXPECT_NE(run.output.find(Path("script.txt") + ":2: " + c.line + ": " + c.reason),
                  std::string::npos)
            << run.output;
        // The refused line ends the script: what follows it does not run.
        EXPECT_FALSE(fs::exists(Path("after.png")));
    }
}

// The path exists, so a test for existence alone would let it through. The exit code is 2, as for
// an option that cannot be read, and not the 1 of a script line that fails.
TEST_F(ScriptedRun, AScriptThatIsAFolderIsRefused) {
    fs::create_directory(Path("scripts"));
    const RunResult run = Nonogram("--screen UI/WidgetGallery --script " + Path("scripts"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("the script " + Path("scripts") + " is a folder, not a file"),
              std::string::npos)
        << run.output;
}

TEST_F(ScriptedRun, WheelAndPinchLinesPlayAndBadArgumentsAreRefusedWithTheirLine) {
    // The accepted forms come first: wheel takes negative and fractional steps, and pinch takes
    // scales on both sides of 1. The expect-node line then shows that the screen is still there
    // after them.
    const RunResult run = Nonogram("--screen UI/WidgetGallery",
                                   "move 540 960\nwheel 0 -2\nwheel 1.5 0\npinch 540 960 1.5\n"
                                   "pinch 300 400 0.5\nexpect-node WidgetGallery\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    struct Case {
        const char* script;
        const char* refusal;
    } cases[] = {
        {"frames 1\nwheel down\nframes 1\n", ":2: wheel down: wheel needs DX DY"},
        {"wheel 0 -1\nframes 1\npinch 540 960 0\n", ":3: pinch 540 960 0: pinch needs X Y SCALE"},
        {"pinch 540 960\n", ":1: pinch 540 960: pinch needs X Y SCALE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult bad = Nonogram("--screen UI/WidgetGallery", c.script);
        EXPECT_EQ(bad.exitCode, 1);
        EXPECT_NE(bad.output.find(Path("script.txt") + c.refusal), std::string::npos) << bad.output;
    }
}

TEST_F(ScriptedRun, BadOptionsAndMissingScreensFail) {
    // Exit code 2 stands for a command line that is refused, here an unknown option and a seed
    // that is not a number. A well-formed command line whose screen cannot be found gives 1.
    EXPECT_EQ(Nonogram("--frobnicate").exitCode, 2);
    EXPECT_EQ(Nonogram("--seed many").exitCode, 2);
    // The frame limit ends the run even if the missing screen were accepted, so the test would
    // fail and not hang.
    const RunResult missing = Nonogram("--screen UI/NoSuchScreen --exit-after-frames 1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("UI/NoSuchScreen"), std::string::npos);
}

TEST_F(ScriptedRun, TestBoardOptionStartsAtTheDevelopersPanel) {
    // The tap is given by node path, and the expect-node before it makes a missing button fail on
    // its own line. The frames after the tap give the login time to answer before quit, since the
    // check below looks for its callback in the output.
    const RunResult run = Nonogram("--test-board",
                                   "frames 3\n"
                                   "expect-node Menu/Group/TestBoard/Services/Login\n"
                                   "tap Menu/Group/TestBoard/Services/Login\n"
                                   "frames 3\n"
                                   "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("======>>>>>> [Login] <<<<<<====== Callback : {"), std::string::npos)
        << run.output;
    // Both options choose the screen to start on, so giving them together is refused as a bad
    // command line.
    EXPECT_EQ(Nonogram("--test-board --screen UI/WidgetGallery").exitCode, 2);
    EXPECT_NE(Nonogram("--help").output.find("--test-board"), std::string::npos);
}

// With no script there is no quit line, so the frame limit alone has to end the run, and reaching
// it counts as success.
TEST_F(ScriptedRun, ExitAfterFramesEndsARunWithoutScript) {
    const RunResult run = Nonogram("--screen UI/WidgetGallery --exit-after-frames 3");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
