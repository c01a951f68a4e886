// A player's journey through the real program from an empty data folder: every step a tap, a
// drag or a key on what `tree` shows, found by the end of its path or by its text, and a
// screenshot of every screen passed (into NONOGRAM_SCREENSHOTS when it is set). The player's
// device speaks NONOGRAM_JOURNEY_LANGUAGE ("en", the default, "zh" or "zht"), which a first run
// takes as the game's language.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedGame.h"

namespace e2e {

class Journey : public ScriptedGame {
  protected:
    Journey() {
        static const std::map<std::string, std::string> kDeviceLocales = {
            {"en", "en_US"}, {"zh", "zh_CN"}, {"zht", "zh_TW"}};
        const char* wanted = getenv("NONOGRAM_JOURNEY_LANGUAGE");
        if (wanted != nullptr && *wanted != '\0') language_ = wanted;
        const auto locale = kDeviceLocales.find(language_);
        if (locale == kDeviceLocales.end()) {
            ADD_FAILURE() << "NONOGRAM_JOURNEY_LANGUAGE is en, zh or zht, not " << language_;
            language_ = "en";
        } else {
            deviceLocale_ = locale->second;
        }
    }
    // The game's language ("en", "zh", "zht") and a script text in it, `{0}`, `{1}`... given.
    const std::string& Language() const { return language_; }
    std::string Said(const std::string& key, const std::vector<std::string>& values = {}) const {
        std::string said = ReadJsonFile(std::string(NONOGRAM_TEST_ASSETS) + "/" + language_ +
                                        "/ScriptText.json")[key]
                               .AsString();
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string slot = "{" + std::to_string(i) + "}";
            const std::size_t at = said.find(slot);
            if (at != std::string::npos) said.replace(at, slot.size(), values[i]);
        }
        return said;
    }

    // Starts (or restarts) the program on the journey's data folder.
    void Launch(const std::string& arguments = "") {
        game_.reset();
        game_ = std::make_unique<Driven>(Command(arguments));
        ASSERT_TRUE(game_->Started());
        ASSERT_EQ(game_->Ask("frames 30"), "ok") << Stderr();
    }
    // Quits the program as the player closes it; its exit code.
    int Quit() {
        EXPECT_EQ(game_->Ask("quit"), "ok");
        const int code = game_->Finish();
        game_.reset();
        return code;
    }
    Driven& Game() { return *game_; }
    void Wait(double seconds) { ASSERT_EQ(game_->Ask("wait " + Number(seconds)), "ok"); }

    json::JToken Now() { return Tree(*game_); }
    std::string Top() {
        const json::JToken screens = Now()["screens"];
        return screens.Count() == 0 ? "" : screens[screens.Count() - 1].AsString();
    }
    // The active node whose path ends with `suffix` (absent when none is).
    json::JToken Node(const std::string& suffix) { return ActiveNode(Now()["root"], suffix); }
    std::string TextOf(const std::string& suffix) {
        const json::JToken text = Node(suffix)["text"];
        return text.IsString() ? text.AsString() : "";
    }
    // A counter's number, -1 when it shows none.
    int NumberOf(const std::string& suffix) {
        const std::string text = TextOf(suffix);
        return Digits(text) ? std::stoi(text) : -1;
    }

    // What `suffix` names once an animation has shown it (absent after `seconds`).
    json::JToken WaitFor(const std::string& suffix, double seconds = 3) {
        json::JToken node = Node(suffix);
        for (int i = 0; i < seconds * 4 && node.IsAbsent(); ++i) {
            EXPECT_EQ(game_->Ask("wait 0.25"), "ok");
            node = Node(suffix);
        }
        return node;
    }
    // Taps the centre of what `suffix` names, then lets the screen answer.
    void Tap(const std::string& suffix, double settle = 0.6) {
        const json::JToken node = WaitFor(suffix);
        ASSERT_FALSE(node.IsAbsent())
            << "nothing on screen ends with " << suffix << " over " << Top() << "\n"
            << Stderr();
        TapRect(node["rect"]);
        Wait(settle);
    }
    // Taps the active node showing `text` exactly.
    void TapText(const std::string& text, double settle = 0.6) {
        const json::JToken node = NodeWithText(Now()["root"], text);
        ASSERT_FALSE(node.IsAbsent()) << "no \"" << text << "\" on screen over " << Top();
        TapRect(node["rect"]);
        Wait(settle);
    }
    void Key(const std::string& name, double settle = 0.6) {
        ASSERT_EQ(game_->Ask("key " + name), "ok");
        Wait(settle);
    }
    // Waits until `screen` is the top one (at most `seconds`).
    void ExpectTop(const std::string& screen, int seconds = 5) {
        WaitForScreen(*game_, screen, seconds);
        EXPECT_EQ(Top(), screen) << Stderr();
    }

    // The screen as it is now, as <journey>-<language>-<step>-<name>.png, when screenshots are
    // wanted.
    void Shot(const std::string& name) {
        const char* folder = getenv("NONOGRAM_SCREENSHOTS");
        if (folder == nullptr || *folder == '\0') return;
        std::filesystem::create_directories(folder);
        char step[16];
        snprintf(step, sizeof step, "%02d", ++shots_);
        const std::string file =
            (std::filesystem::path(folder) /
             (JourneyName() + "-" + language_ + "-" + step + "-" + name + ".png"))
                .string();
        EXPECT_EQ(game_->Ask("screenshot " + file), "ok");
    }

    // A first run's tutorial, left by its skip button for the menu beneath.
    void SkipTheTutorial() {
        ExpectTop("UI/TutorialBoard");
        Tap("TutorialBoard/SkipBtn", 1);
        ExpectTop("UI/MainBoard");
    }

    // Plays the board on screen from its clues to the finish dialog.
    void WinTheBoard() { PlayToTheFinish(*game_); }

    // Taps `count` cells the solution leaves empty, each a wrong touch costing a life.
    void TouchWrongCells(int count) {
        const std::optional<BoardOnScreen> board = ReadBoard(Now());
        ASSERT_TRUE(board.has_value()) << "no board on screen";
        const model::solver::SolveReport solved =
            model::solver::Solve({board->rows, board->columns});
        ASSERT_EQ(solved.solutions, 1);
        for (int k = 0, cell = 0; k < count && cell < board->n * board->n; ++cell) {
            if (solved.solution.At(cell / board->n, cell % board->n) !=
                model::solver::Cell::Empty) {
                continue;
            }
            const CellOnScreen& at = board->cells[cell];
            ASSERT_EQ(game_->Ask("drag " + Number(at.x) + " " + Number(at.y) + " " +
                                 Number(at.x + at.width / 3) + " " + Number(at.y) + " 1"),
                      "ok");
            Wait(1);
            ++k;
        }
    }

  private:
    std::string JourneyName() const {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void TapRect(const json::JToken& rect) {
        const float x = rect[0].AsFloat() + rect[2].AsFloat() / 2;
        const float y = rect[1].AsFloat() + rect[3].AsFloat() / 2;
        ASSERT_EQ(game_->Ask("tap " + Number(x) + " " + Number(y)), "ok");
    }
    static json::JToken ActiveNode(const json::JToken& node, const std::string& suffix) {
        if (!node["active"].AsBool()) return {};
        const std::string path = node["path"].AsString();
        if (path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return node;
        }
        for (const json::JToken& child : node["children"].AsArray()) {
            json::JToken found = ActiveNode(child, suffix);
            if (!found.IsAbsent()) return found;
        }
        return {};
    }
    static json::JToken NodeWithText(const json::JToken& node, const std::string& text) {
        if (!node["active"].AsBool()) return {};
        if (node["text"].IsString() && node["text"].AsString() == text) return node;
        for (const json::JToken& child : node["children"].AsArray()) {
            json::JToken found = NodeWithText(child, text);
            if (!found.IsAbsent()) return found;
        }
        return {};
    }

    std::string language_ = "en";
    std::unique_ptr<Driven> game_;
    int shots_ = 0;
};

}  // namespace e2e
