// The program driven as another program drives it: commands on its standard input, one answer
// a line on its standard output, the tree file read between commands; and runs started at a
// given time.
#include <gtest/gtest.h>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "DrivenProgram.h"
#include "ProgramRun.h"
#include "json/JToken.h"

namespace {

using e2e::Driven;
using e2e::FindNode;
using e2e::RunResult;

class ScriptSession : public e2e::ProgramRun {
  protected:
    std::string Command(const std::string& arguments) {
        return "cd '" + dir_ + "' && LANGUAGE=en XDG_DATA_HOME='" + Path("xdg") + "' " +
               NONOGRAM_BINARY + " --headless --data-dir " + Path("data") + " " + arguments +
               " 2>" + Path("stderr.txt");
    }
    json::JToken ReadJson(const std::string& name) { return e2e::ReadJsonFile(Path(name)); }
    std::string Stderr() { return e2e::ReadTextFile(Path("stderr.txt")); }
};

std::string Centre(const json::JToken& node) {
    const json::JToken rect = node["rect"];
    return std::to_string(rect[0].AsFloat() + rect[2].AsFloat() / 2) + " " +
           std::to_string(rect[1].AsFloat() + rect[3].AsFloat() / 2);
}

TEST_F(ScriptSession, ADriverReadsTheTreeTapsWhatItFoundAndGoesOnAfterABadLine) {
    Driven game(Command("--script -"));
    ASSERT_TRUE(game.Started());
    ASSERT_EQ(game.Ask("frames 30"), "ok") << Stderr();
    // A first run: the tutorial lies over the menu until its skip button is tapped.
    ASSERT_EQ(game.Ask("tree " + Path("first.json")), "ok") << Stderr();
    const json::JToken first = ReadJson("first.json");
    ASSERT_EQ(first["screens"].ToString(), "[\"UI/MainBoard\",\"UI/TutorialBoard\"]");
    EXPECT_EQ(game.Ask("tap " + Centre(FindNode(first["root"], "TutorialBoard/SkipBtn"))), "ok");
    ASSERT_EQ(game.Ask("frames 5"), "ok") << Stderr();
    ASSERT_EQ(game.Ask("tree " + Path("menu.json")), "ok") << Stderr();
    const json::JToken menu = ReadJson("menu.json");
    ASSERT_EQ(menu["screens"].Count(), 1) << menu.ToString();
    EXPECT_EQ(menu["screens"][0].AsString(), "UI/MainBoard");
    EXPECT_EQ(FindNode(menu["root"], "MainBoard/Version")["text"].AsString(), "0.1.0");
    const json::JToken calendar = FindNode(menu["root"], "Toggles/Calendar");
    ASSERT_FALSE(calendar.IsAbsent());
    EXPECT_FALSE(FindNode(calendar, "Calendar/On")["active"].AsBool());
    const float dailyX =
        FindNode(menu["root"], "Strip/Daily/Calender/Heading")["rect"][0].AsFloat();

    // The centre of the toggle's rect is the toggle: the daily panel slides in.
    EXPECT_EQ(game.Ask("tap " + Centre(calendar)), "ok");
    EXPECT_EQ(game.Ask("wait 1"), "ok");
    EXPECT_EQ(game.Ask("tree " + Path("daily.json")), "ok");
    const json::JToken daily = ReadJson("daily.json");
    EXPECT_TRUE(FindNode(daily["root"], "Toggles/Calendar/On")["active"].AsBool());
    EXPECT_EQ(FindNode(daily["root"], "Strip/Daily/Calender/Heading")["rect"][0].AsFloat(), 300.0f);
    EXPECT_NE(dailyX, 300.0f);

    EXPECT_EQ(game.Ask("expect-node Menu/NoSuchNode"),
              "-:9: expect-node Menu/NoSuchNode: no node \"Menu/NoSuchNode\"");
    EXPECT_EQ(game.Ask("wait forever"),
              "-:10: wait forever: wait needs SECONDS from 0 to 3600 (virtual time)");
    EXPECT_EQ(game.Ask("expect-node Menu/Group/MainBoard"), "ok");  // still playing
    EXPECT_EQ(game.Ask("quit"), "ok");
    EXPECT_EQ(game.Finish(), 1) << Stderr();  // one line failed
}

TEST_F(ScriptSession, ASessionOfGoodLinesExitsWithZeroAtTheEndOfItsInput) {
    Driven game(Command("--script - --screen UI/WidgetGallery"));
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Ask("expect-node WidgetGallery"), "ok");
    EXPECT_EQ(game.Ask("# a comment"), "ok");
    EXPECT_EQ(game.Finish(), 0) << Stderr();
}

// The machine's zone reads the date as the program does.
int64_t LocalUnix(int year, int month, int day, int hour) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

TEST_F(ScriptSession, NowStartsTheGamesDatesAtThatLocalTime) {
    // The settings record made on the first start stamps its moments with the wall clock; it is
    // kept at the quit, so a second run dumps it.
    const RunResult first = Nonogram("--now 2024-03-07T10:00:00", "frames 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const RunResult second = Nonogram("", "dump " + Path("dump.json") + "\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const json::JToken set = ReadJson("dump.json")["saves"]["DataController_setData"];
    ASSERT_TRUE(set.IsObject()) << ReadJson("dump.json").ToString();
    EXPECT_EQ(set["lastAD"]["unixSeconds"].AsLong(), LocalUnix(2024, 3, 7, 10));
}

TEST_F(ScriptSession, BadNowValuesAreRefusedNamingTheForm) {
    for (const char* value : {"2024-03-07", "2024-02-30T10:00:00", "2024-03-07T24:00:00",
                              "2024-03-07 10:00:00", "2024-3-7T10:0:60", "1969-12-31T23:59:59",
                              "2024-03-07T10:00:00Z", "-2024-03-07T10:00:00", "''"}) {
        SCOPED_TRACE(value);
        const RunResult run = Nonogram(std::string("--exit-after-frames 1 --now ") + value);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("--now needs a local date and time as Y-M-DTh:m:s, e.g. "
                                  "2024-03-07T10:00:00"),
                  std::string::npos)
            << run.output;
    }
    EXPECT_EQ(Nonogram("--exit-after-frames 1 --now 2024-2-29T0:5:9").exitCode, 0);
    EXPECT_NE(Nonogram("--help").output.find("--now Y-M-DTh:m:s"), std::string::npos);
}

}  // namespace
