// The play screen on the dialogs' scene (DialogScene.h): the same screen stack, modules (the
// play-state module among them) and shell, the real "UI/GameBoard" opened by GameBoard::Show.
// Games are built from a small solution the test writes out, so every cell's answer is known;
// strokes are scripted pointer drags on the cells' centres.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogScene.h"
#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "board/play/ModLogic.h"
#include "model/GameBuilder.h"
#include "model/LineRuns.h"
#include "platform/store/PlayerDatabase.h"

namespace board::testing {

// 5 x 5, rows top to bottom: a full row, a row with a gap in the middle, an empty row, three
// single cells, and a run of three at the left.
inline const std::vector<int> kFiveByFive = {
    1, 1, 1, 1, 1,  //
    1, 1, 0, 1, 1,  //
    0, 0, 0, 0, 0,  //
    1, 0, 1, 0, 1,  //
    1, 1, 1, 0, 0,  //
};

inline model::GameData GameOf(const std::vector<int>& cells, model::GameType tier,
                              model::GameType mode = model::GameType::Easy) {
    model::LevelInfo info;
    info._gameType = tier;
    info.textureId = 1;
    info.blocksData = cells;
    const model::Grid<int> grid = model::OneToTwo_ten(cells, tier);
    const model::Grid<bool> solution = model::TwoToBool(grid);
    info.v_num_s = model::RowClueTexts(solution);
    info.h_num_s = model::ColumnClueTexts(solution);
    model::GameData game = model::BuildGameData(tier, info);
    game._gameType2 = mode;
    return game;
}

class PlayScene : public DialogScene {
  protected:
    explicit PlayScene(int pixelWidth = 540) : DialogScene(text::LanguageEnum::en, pixelWidth) {}

    GameBoard* Start(const model::GameData& game) {
        GameBoard::Show(game);
        engine->RunFrames(2);
        GameBoard* screen = GameBoard::Ins();
        EXPECT_NE(screen, nullptr) << ::testing::PrintToString(ScreenNames());
        return screen;
    }
    GameBoard& Screen() { return *GameBoard::Ins(); }
    BlockManager& Grid() { return *Screen().CurrentBlockManager(); }
    model::GameData& Game() { return Screen().CurrentGame(); }
    platform::PlayerDatabase& Store() { return engine->Database(); }

    Block* Cell(int row, int column) { return Grid().CellAt(row, column); }
    platform::Vec2 Centre(int row, int column) {
        return Cell(row, column)->GetNode()->CanvasCenter();
    }
    model::BlockType Mark(int row, int column) { return Game()._blockTypes.At(row, column); }

    // A stroke pressed on the first cell's centre and released a little past the last one's
    // (a cell joins once the pointer has passed its centre), one move a frame.
    void Stroke(int row0, int column0, int row1, int column1) {
        platform::Vec2 from = Centre(row0, column0);
        platform::Vec2 to = Centre(row1, column1);
        const float past = 12;
        if (column1 > column0 || (row1 == row0 && column1 == column0)) to.x += past;
        if (column1 < column0) to.x -= past;
        if (row1 > row0) to.y += past;
        if (row1 < row0) to.y -= past;
        bot->Drag(from, to, 6);
        engine->RunFrame();
    }
    // One cell: pressed on its centre, released just right of it.
    void Touch(int row, int column) { Stroke(row, column, row, column); }

    // Fills every solution cell of the 5 x 5 puzzle by strokes along its runs.
    void WinFiveByFive() {
        Stroke(0, 0, 0, 4);
        Stroke(1, 0, 1, 1);
        Stroke(1, 3, 1, 4);
        Touch(3, 0);
        Touch(3, 2);
        Touch(3, 4);
        Stroke(4, 0, 4, 2);
    }
};

}  // namespace board::testing
