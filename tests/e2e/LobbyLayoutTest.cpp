// The lobby as its buttons come and go: a saved game's continue button and the practice button
// are shown or not, and whatever is shown covers nothing else and leaves no hole in the column.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "MenuRunFixture.h"
#include "client/EventManager.h"
#include "levels/ModData.h"
#include "menus/mainmenu/Main_Board.h"
#include "model/StaticData.h"
#include "model/data/RecordJson.h"
#include "platform/engine/Node.h"
#include "platform/store/PlayerDatabase.h"

namespace {

constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/";
// Everything the lobby shows at once, the column of buttons last.
const std::vector<std::string> kWidgets = {"Coins",          "Strength",        "Settings",
                                           "Title",          "Challenges",      "BG/Btn_Continue",
                                           "BG/Btn_NewGame", "BG/Btn_Practise", "BG/Row"};
const std::vector<std::string> kColumn = {"BG/Btn_Continue", "BG/Btn_NewGame", "BG/Btn_Practise",
                                          "BG/Row"};
// Wider than the column's spacing, narrower than any of its buttons.
constexpr float kLargestGap = 60;

struct Lobby {
    const char* name;
    bool savedGame;
    bool practice;
};

void PrintTo(const Lobby& lobby, std::ostream* out) {
    *out << lobby.name;
}

class LobbyLayout : public e2e::MenuRun, public ::testing::WithParamInterface<Lobby> {};

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_P(LobbyLayout, ShownWidgetsCoverNothingAndTheColumnHasNoHole) {
    const Lobby& lobby = GetParam();
    Run();
    if (lobby.savedGame) {
        const std::optional<model::GameData> game =
            levels::ModData::Ins()->BuildFixedGame(model::GameType::Begin, 1);
        ASSERT_TRUE(game.has_value());
        engine_->Database().Save(model::StaticData::_justNow_game_data(),
                                 model::GameDataToText(*game));
    }
    platform::Node* board = engine_->Root()->Find("Menu/Group/MainBoard");
    ASSERT_NE(board, nullptr);
    board->GetComponent<menus::Main_Board>()->UIUpdate();
    if (!lobby.practice) client::EventManager::deletePractise().Trigger();
    engine_->RunFrames(2);

    auto shown = [this](const std::string& path) -> const platform::Node* {
        const platform::Node* node = engine_->Root()->Find(kLobby + path);
        return node != nullptr && node->ActiveInHierarchy() ? node : nullptr;
    };
    ASSERT_EQ(shown("BG/Btn_Continue") != nullptr, lobby.savedGame);
    ASSERT_EQ(shown("BG/Btn_Practise") != nullptr, lobby.practice);
    for (std::size_t i = 0; i < kWidgets.size(); ++i) {
        for (std::size_t j = i + 1; j < kWidgets.size(); ++j) {
            const platform::Node* a = shown(kWidgets[i]);
            const platform::Node* b = shown(kWidgets[j]);
            if (a == nullptr || b == nullptr) continue;
            EXPECT_FALSE(Overlap(a->CanvasBounds(), b->CanvasBounds()))
                << kWidgets[i] << " and " << kWidgets[j] << " overlap";
        }
    }
    // The column starts right under the quick starts and runs on without a hole.
    float end = shown("Challenges")->CanvasBounds().y + shown("Challenges")->CanvasBounds().h;
    for (const std::string& path : kColumn) {
        const platform::Node* node = shown(path);
        if (node == nullptr) continue;
        const platform::Rect box = node->CanvasBounds();
        EXPECT_LE(box.y - end, kLargestGap) << "a hole above " << path;
        end = box.y + box.h;
    }
    // Nothing of the column reaches the version line under it.
    EXPECT_LE(end, engine_->Root()->Find("Menu/Group/MainBoard/Version")->CanvasBounds().y);
}

INSTANTIATE_TEST_SUITE_P(ContinueAndPractice, LobbyLayout,
                         ::testing::Values(Lobby{"NewPlayer", false, true},
                                           Lobby{"SavedGame", true, true},
                                           Lobby{"SavedGameNoPractice", true, false},
                                           Lobby{"NothingToContinueNoPractice", false, false}),
                         [](const ::testing::TestParamInfo<Lobby>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
