// A headless engine with a board layout instantiated in a board area as the play screen holds
// it, set up for a real record by the design's eight steps, and a recorder of the events the
// cells raise.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/grid/GridComponents.h"
#include "economy/CommonMod.h"
#include "economy/EconomyComponents.h"
#include "foundation/FoundationComponents.h"
#include "foundation/events/EventCenter.h"
#include "foundation/modules/ModController.h"
#include "levels/ModData.h"
#include "model/GameData.h"
#include "model/LineRuns.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Widgets.h"
#include "widgets/WidgetComponents.h"

namespace board::testing {

// A record of a puzzle given row by row ('#' filled, '.' empty), as the game builders make it.
inline model::GameData GameOf(const std::vector<std::string>& rows,
                              model::GameType tier = model::GameType::Easy,
                              model::GameType mode = model::GameType::Easy) {
    // The puzzle is square: the row count is also the number of columns read from each string, so
    // every string needs at least that many characters.
    const int n = static_cast<int>(rows.size());
    model::GameData game;
    game._size = n;
    game._answer = model::Grid<bool>(n, false);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) game._answer.Set(r, c, rows[r][c] == '#');
    }
    // The player's side starts blank: nothing filled in and every cell marked Empty.
    game._answer_our = model::Grid<bool>(n, false);
    game._blockTypes = model::Grid<model::BlockType>(n, model::BlockType::Empty);
    game._gameType = tier;
    game._gameType2 = mode;
    // The clues are derived from _answer, so the grid has to be filled first. Mind the naming:
    // _v_num holds the row clues and _h_num the column clues, and likewise _v_nums and _h_nums
    // list finished rows and finished columns.
    game._v_num = model::RowClueTexts(game._answer);
    game._h_num = model::ColumnClueTexts(game._answer);
    return game;
}

// What the cells raised, in order.
struct EventLog {
    struct Mark {
        BlockManager* board;
        model::BlockType type;
        int row;
        int column;
    };
    std::vector<Mark> marks;
    std::vector<int> lifeChanges;
    int hints = 0;
    // Parallel to pressBoards: entry i of both lists comes from the same press, which lets a test
    // with more than one board tell whose cell was pressed.
    std::vector<model::Coords> presses;
    std::vector<BlockManager*> pressBoards;
    // The separate lists lose how events of different kinds were interleaved; this one keeps it.
    // Presses are not entered here.
    std::vector<std::string> order;  // "state", "wrong", "hint" as raised

    void OnPress(BlockManager* board, platform::Vec3, model::Coords coords) {
        pressBoards.push_back(board);
        presses.push_back(coords);
    }
    // The event carries the mark as an int, so it is turned back into a BlockType for the
    // comparisons.
    void OnState(BlockManager* board, int type, int row, int column) {
        marks.push_back({board, static_cast<model::BlockType>(type), row, column});
        order.push_back("state");
    }
    void OnWrong(BlockManager*, int change) {
        lifeChanges.push_back(change);
        order.push_back("wrong");
    }
    void OnHint(BlockManager*) {
        ++hints;
        order.push_back("hint");
    }
    // Assigns over the contents and keeps the object in place, because the listeners were
    // registered with its address.
    void Clear() { *this = EventLog{}; }
};

class GridTest : public ::testing::Test {
  protected:
    // The virtual clock moves by this much in each frame, which makes waits exact and independent
    // of the machine's speed.
    static constexpr double kFrameSeconds = 1.0 / 100.0;

    // Builds the world in order: engine, component types, the Mods branch with the coin module,
    // the board area, the listeners. The types are registered before a template is instantiated or
    // a component looked up, and the closing frame lets the new nodes run once before a test
    // starts.
    GridTest() {
        log_.SetEcho(false);
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.inMemoryStore = true;
        options.seed = 1;
        options.pixelWidth = 540;
        options.pixelHeight = 960;
        options.virtualFrameSeconds = kFrameSeconds;
        engine_ = platform::CreateHeadlessEngine(options);
        platform::RegisterWidgets(engine_->Components());
        foundation::RegisterFoundationComponents(engine_->Components());
        widgets::RegisterWidgetComponents(engine_->Components());
        economy::RegisterEconomyComponents(engine_->Components());
        RegisterGridComponents(engine_->Components());
        bot_ = std::make_unique<platform::Automation>(*engine_);

        platform::Node* mods = engine_->Root()->CreateChild("Mods");
        coins_ = mods->CreateChild("CommonMod")->AddComponent<economy::CommonMod>();
        mods->AddComponent<foundation::ModController>();

        area_ = engine_->Root()->CreateChild("BoardArea");
        area_->SetSizeDelta({1000, 1000});
        area_->SetAnchoredPosition({0, 100});

        using foundation::EventCenter;
        using foundation::EventDefine;
        EventCenter::AddListener(EventDefine::BlockPos_v3, &events_, &EventLog::OnPress);
        EventCenter::AddListener(EventDefine::BlockState, &events_, &EventLog::OnState);
        EventCenter::AddListener(EventDefine::TouchWrong, &events_, &EventLog::OnWrong);
        EventCenter::AddListener(EventDefine::HintOn, &events_, &EventLog::OnHint);
        engine_->RunFrame();
    }

    // Instantiates "UI/BoardLayout{side}" in the board area.
    BlockManager& Layout(int side) {
        // Points layout_ and board_ at the new instance, so Cell and SetUp work on the layout made
        // last. A side of 10 loads "UI/BoardLayout10".
        platform::TemplateReport report;
        layout_ = engine_->Templates().Instantiate("UI/BoardLayout" + std::to_string(side), area_,
                                                   &report);
        // EXPECT rather than ASSERT, since an ASSERT returns without a value and cannot be used in
        // a function that returns something.
        EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? "" : report.problems.front());
        board_ = layout_->GetComponent<BlockManager>();
        board_->SetPlayFlags(&flags_);
        return *board_;
    }

    // The play screen's set-up of `game` on a layout of its side, in the design's order, with
    // the record-keeping callbacks the play screen hands in.
    BlockManager& SetUp(model::GameData& game, int fontSize = 30) {
        // A board already present is reused whatever its side, so a test that changes the size has
        // to reset board_ to null or call Layout first.
        BlockManager& board = board_ != nullptr ? *board_ : Layout(game._size);
        // Crosses the board places by itself go into the record through this callback. The lambdas
        // hold `game` by reference, so they change the caller's record and not a copy.
        auto recordX = [&game](int row, int column) {
            game._blockTypes.Set(row, column, model::BlockType::X);
        };
        auto finishedRow = [&game](int row) { AppendOnce(game._v_nums, row); };
        auto finishedColumn = [&game](int column) { AppendOnce(game._h_nums, column); };
        board.SetBorderNum_H(game._h_num, fontSize);
        board.SetBorderNum_V(game._v_num, fontSize);
        board.SetBlocks(game._answer);
        board.SetBlockShow(game._blockTypes);
        // Runs before Init_SetBlockState, so crosses recorded here are already in the _blockTypes
        // that step reads.
        board.SetEasyMode_X_Show(game._gameType, recordX, game._gameType2 == model::GameType::Level,
                                 game);
        board.Init_H_V_Images();
        board.Init_SetGray_H(game._h_nums);
        board.Init_SetGrey_V(game._v_nums);
        board.Init_SetBlockState(game._blockTypes);
        // The column step reports finished columns and the row step finished rows. Both come after
        // the saved finished lines were greyed, so lines they add to _h_nums and _v_nums were not
        // part of that greying.
        board.Set_Border_H_Empty(game._h_num, recordX, finishedColumn);
        board.Set_Border_V_Empty(game._v_num, recordX, finishedRow);
        board.SetSingleNumColorGrey();
        return board;
    }

    // Keeps the finished-line lists free of duplicates and in the order the lines were finished:
    // adding 5 to {2, 5} changes nothing.
    static void AppendOnce(std::vector<int>& list, int index) {
        if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
    }

    void Seconds(double seconds) {
        // Rounds to the nearest frame, because a quotient such as 0.32 / 0.01 may land just below
        // 32 and would lose a frame if truncated. Anything under half a frame runs no frame at
        // all.
        engine_->RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5));
    }

    void SetCoins(int amount) {
        // The module takes a change and not a total, so the difference is passed: going from 50
        // coins to 20 sends -30.
        coins_->ChangeItemAmount(economy::ItemType::Coin,
                                 amount - coins_->GetItemAmount(economy::ItemType::Coin));
    }

    // Needs a board from Layout or SetUp and a cell inside it; nothing is checked here.
    Block& Cell(int row, int column) { return *board_->CellAt(row, column); }
    // A layer that was never set counts as not shown, so callers need no null test of their own.
    static bool Shows(const platform::Ref<platform::Node>& layer) {
        return layer && layer->ActiveSelf();
    }

    // Declared before the engine, so it already captures while the engine is created and still
    // does while the engine is destroyed.
    platform::LogCapture log_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Automation> bot_;
    // This and the three pointers below refer into the engine's node tree and own nothing; layout_
    // and board_ stay null until Layout runs.
    economy::CommonMod* coins_ = nullptr;
    platform::Node* area_ = nullptr;
    platform::Node* layout_ = nullptr;
    BlockManager* board_ = nullptr;
    PlayFlags flags_;
    EventLog events_;
};

// A board drawn on the screens' background, with the level-data module the play screen runs,
// for the tests that look at its picture.
class GridPictureTest : public GridTest {
  protected:
    GridPictureTest() {
        engine_->Root()->AddComponent<platform::Image>()->SetColor(platform::palette::kBackground);
        // The base constructor has already built the Mods node, so it can be looked up here.
        data_ =
            engine_->Root()->Find("Mods")->CreateChild("ModData")->AddComponent<levels::ModData>();
        engine_->RunFrame();
    }

    // Where the picture `name` is written: $NONOGRAM_SHOT_DIR when set, so it can be looked at.
    static std::string ShotFile(const std::string& name) {
        const char* dir = std::getenv("NONOGRAM_SHOT_DIR");
        const std::filesystem::path folder = dir != nullptr ? dir : ::testing::TempDir();
        return (folder / (name + ".png")).string();
    }

    levels::ModData* data_ = nullptr;
};

}  // namespace board::testing
