// A game left unfinished before the catalogues were regenerated: its saved record carries the
// grid it was started on, which is no longer the catalogue's grid for that level or practice
// entry. Loaded as the player loads it, it must show and play that grid to the win, not the
// catalogue's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MenuRunFixture.h"
#include "board/grid/BlockManager.h"
#include "board/grid/WorldSpace.h"
#include "board/play/GameBoard.h"
#include "client/Client.h"
#include "levels/ModData.h"
#include "menus/levelchoice/LevelStart.h"
#include "model/LineRuns.h"
#include "model/StaticData.h"
#include "model/data/RecordJson.h"
#include "platform/engine/Automation.h"
#include "platform/store/PlayerDatabase.h"
#include "records/DataController.h"

namespace {

constexpr const char* kLobby = "Menu/Group/MainBoard/Panels/Strip/LobbyBoard/BG/";
constexpr int kLevel = 3;

// The game `current` as an older catalogue had it: every column moved one to the right (the
// last one wrapping round), the clues its own, and a game in progress on it: one cell filled
// rightly, one crossed rightly, a life lost, some time played.
model::GameData OlderGameOn(const model::GameData& current) {
    model::GameData older = current;
    const int n = current._size;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) older._answer.Set(r, (c + 1) % n, current._answer.At(r, c));
    older._v_num = model::RowClueTexts(older._answer);
    older._h_num = model::ColumnClueTexts(older._answer);
    older._answer_our = model::Grid<bool>(n, false);
    older._blockTypes = model::Grid<model::BlockType>(n, model::BlockType::Empty);
    older._v_nums.clear();
    older._h_nums.clear();
    bool filled = false, crossed = false;
    for (int i = 0; i < n * n && !(filled && crossed); ++i) {
        const int r = i / n, c = i % n;
        if (older._answer.At(r, c) && !filled) {
            older._blockTypes.Set(r, c, model::BlockType::Black);
            older._answer_our.Set(r, c, true);
            filled = true;
        } else if (!older._answer.At(r, c) && !crossed) {
            older._blockTypes.Set(r, c, model::BlockType::X);
            crossed = true;
        }
    }
    older.life = 2;
    older.gameTime = 40;
    return older;
}

class OlderCatalogueSave : public e2e::MenuRun {
  protected:
    // Fills every cell of the shown game's own solution not yet filled, one touch a cell.
    void PlayToTheWin() {
        board::GameBoard* screen = board::GameBoard::Ins();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->CurrentBlockManager(), nullptr);
        platform::Automation bot(*engine_);
        const model::Grid<bool> answer = screen->CurrentGame()._answer;
        for (int r = 0; r < answer.Size(); ++r)
            for (int c = 0; c < answer.Size(); ++c) {
                if (!answer.At(r, c) || screen->CurrentGame()._answer_our.At(r, c)) continue;
                const platform::Vec2 centre =
                    board::WorldToCanvas(screen->CurrentBlockManager()->GetBlockPosition(r, c));
                bot.Drag(centre, {centre.x + 2, centre.y}, 2);
                engine_->RunFrame();
                ASSERT_EQ(screen->CurrentGame().life, 2) << "a wrong cell at " << r << ", " << c;
            }
        engine_->RunFrames(4);
        EXPECT_TRUE(screen->Finished());
    }

    // The shown game is `older` itself, marks, lives and time included.
    static void ExpectShown(const model::GameData& older, const model::GameData& current) {
        board::GameBoard* screen = board::GameBoard::Ins();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->HasGame());
        const model::GameData& shown = screen->CurrentGame();
        EXPECT_TRUE(shown._answer == older._answer)
            << "the catalogue's grid replaced the saved one";
        EXPECT_FALSE(shown._answer == current._answer);
        EXPECT_EQ(shown._v_num, older._v_num);
        EXPECT_EQ(shown._h_num, older._h_num);
        // The saved marks stay; the screen may cross lines that hold nothing, no more.
        for (int r = 0; r < older._size; ++r)
            for (int c = 0; c < older._size; ++c) {
                const model::BlockType saved = older._blockTypes.At(r, c);
                const model::BlockType mark = shown._blockTypes.At(r, c);
                if (saved != model::BlockType::Empty) {
                    EXPECT_EQ(mark, saved) << r << ", " << c;
                }
                if (mark == model::BlockType::Black) {
                    EXPECT_EQ(saved, mark) << r << ", " << c;
                }
            }
        EXPECT_EQ(shown.life, older.life);
        EXPECT_EQ(shown.textureId, older.textureId);
    }
};

TEST_F(OlderCatalogueSave, ALevelLeftOnAnOlderGridResumesAndIsWonOnIt) {
    Run();
    records::DataController::Ins()->SetData().curMaxLevel = kLevel;
    records::DataController::Ins()->SetData().curLevel = kLevel;
    const std::optional<model::GameData> current = menus::LevelGame(kLevel);
    ASSERT_TRUE(current.has_value());
    const model::GameData older = OlderGameOn(*current);
    ASSERT_FALSE(older._answer == current->_answer) << "the test's older grid must differ";
    const std::string key = "level_" + std::to_string(kLevel);
    engine_->Database().Save(key, model::GameDataToText(older));

    // As the level's button starts it.
    const std::optional<model::GameData> resumed = menus::LevelGame(kLevel);
    ASSERT_TRUE(resumed.has_value());
    menus::ShowPlayScreen(*resumed);
    engine_->RunFrames(30);
    ExpectShown(older, *current);
    PlayToTheWin();
    EXPECT_FALSE(engine_->Database().Load(key).has_value()) << "the won level keeps no save";
}

TEST_F(OlderCatalogueSave, APracticeGameLeftOnAnOlderGridContinuesAfterARestartAndIsWonOnIt) {
    Run();
    const std::optional<model::GameData> current =
        levels::ModData::Ins()->BuildFixedGame(model::GameType::Easy, 1);
    ASSERT_TRUE(current.has_value());
    const model::GameData older = OlderGameOn(*current);
    ASSERT_FALSE(older._answer == current->_answer) << "the test's older grid must differ";
    const std::string key = model::StaticData::_justNow_game_data();
    engine_->Database().Save(key, model::GameDataToText(older));
    client::Client::RestartGame();
    engine_->RunFrames(4);

    // As the main menu's continue button starts it.
    Script("tap " + std::string(kLobby) + "Btn_Continue\nframes 30\n");
    ExpectShown(older, *current);
    PlayToTheWin();
    EXPECT_FALSE(engine_->Database().Load(key).has_value()) << "the won game keeps no save";
}

}  // namespace
