// The board layouts and their set-up for a record: cells bound to the solution, clue labels,
// pre-placed X marks, finished and empty lines, single-number greying.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "board/grid/WorldSpace.h"
#include "levels/BoardLook.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"

namespace board::testing {
namespace {

// 45 filled cells, 55 empty.
const std::vector<std::string> kTen = {
    "##.....###", "#....###..", "..###....#", "##.....###", "#...###...",
    "..###....#", "###...###.", "....###...", "..###...##", "##....###.",
};

// Reads the record, not the shown cells, so a test can compare it with what the board displays.
int CountMarks(const model::GameData& game, model::BlockType type) {
    int count = 0;
    for (model::BlockType mark : game._blockTypes.Cells()) count += mark == type ? 1 : 0;
    return count;
}

// The path is fixed by child order: the row's label node first, then its first child, which
// carries the Text. A layout whose label nodes are in another order would give the wrong row's
// clue.
platform::Text* RowText(BlockManager& board, int row) {
    return board.V_num_tran->Child(row)->Child(0)->GetComponent<platform::Text>();
}
platform::Text* ColumnText(BlockManager& board, int column) {
    return board.H_num_tran->Child(column)->Child(0)->GetComponent<platform::Text>();
}

// One layout per side is built, measured and destroyed in turn. The expected values follow from
// the side alone, so the same checks serve the four sizes.
TEST_F(GridTest, EachLayoutHoldsItsCellsLabelsAndGroupsInWorldUnits) {
    for (int side : {5, 10, 15, 20}) {
        SCOPED_TRACE(side);
        BlockManager& board = Layout(side);
        engine_->RunFrame();
        ASSERT_EQ(board.GetLength(), side);
        EXPECT_EQ(static_cast<int>(board._blocks_one_dimensional.size()), side * side);
        EXPECT_EQ(board.V_num_tran->ChildCount(), side);
        EXPECT_EQ(board.H_num_tran->ChildCount(), side);
        // Groups are 5 x 5 cells, so side 5 has 1, side 10 has 4 and side 20 has 16.
        EXPECT_EQ(static_cast<int>(board._Transformses.size()), (side / 5) * (side / 5));
        // Cell nodes are named row first, then column: on side 10 this one is "9_2".
        EXPECT_EQ(board.CellAt(side - 1, 2)->GetNode()->Name(), std::to_string(side - 1) + "_2");
        // Cells are 800 / n canvas units apart, a tenth of that in world units; row 0 is up.
        const platform::Vec3 first = board.GetBlockPosition(0, 0);
        const platform::Vec3 right = board.GetBlockPosition(0, 1);
        const platform::Vec3 below = board.GetBlockPosition(1, 0);
        // For side 5 the step is 16 world units, for side 10 it is 8, for side 20 it is 4. World y
        // falls as the row number grows, hence the reversed subtraction for the rows.
        EXPECT_NEAR(right.x - first.x, 80.0f / side, 1e-3);
        EXPECT_NEAR(first.y - below.y, 80.0f / side, 1e-3);
        // The hit test finds a cell anywhere in its slot, lines included, and nothing outside.
        const platform::Vec2 centre = WorldToCanvas(board.GetBlockPosition(side - 1, side - 1));
        // Half a slot in canvas units: 40 on side 10, where cells are 80 apart.
        const float half = 400.0f / side;
        // The probe sits half a unit inside the right and upper borders of the last cell's slot;
        // canvas y shrinks upwards, unlike world y.
        EXPECT_EQ(board.CellAtCanvasPoint({centre.x + half - 0.5f, centre.y - half + 0.5f}),
                  board.CellAt(side - 1, side - 1));
        // Half a unit beyond the last column there is no slot left, so the answer is null and not
        // the nearest cell.
        EXPECT_EQ(board.CellAtCanvasPoint({centre.x + half + 0.5f, centre.y}), nullptr);
        layout_->Destroy();
        engine_->RunFrame();
        // The board is a component of the destroyed layout, so the pointer must be dropped before
        // the next side is laid out.
        board_ = nullptr;
    }
}

TEST_F(GridTest, NormalLayoutFillsTheBoardAreaWithItsRowPanel) {
    BlockManager& board = Layout(20);
    engine_->RunFrame();
    const platform::Rect area = area_->CanvasBounds();
    const platform::Rect grid = layout_->Child(0)->CanvasBounds();
    const platform::Rect rows = board.V_num_tran->CanvasBounds();
    const platform::Rect columns = board.H_num_tran->CanvasBounds();
    // The grid is anchored by its right and bottom edges; the room left over at the left and the
    // top goes to the clue panels.
    EXPECT_NEAR(grid.x + grid.w, area.x + area.w, 1e-3);
    EXPECT_NEAR(grid.y + grid.h, area.y + area.h, 1e-3);
    // Normal leaves the design's small gaps between the panels and the grid.
    EXPECT_NEAR(grid.x - (rows.x + rows.w), 2.3f, 1e-3);
    EXPECT_NEAR(grid.y - (columns.y + columns.h), 0.77f, 1e-3);
    EXPECT_NEAR(rows.h, 800.0f, 1e-3);
    EXPECT_NEAR(columns.w, 800.0f, 1e-3);

    // Zoomed one step (scale 1.2 at (220, -220), panels touching the grid), the scaled row
    // panel's left edge and the column panel's top edge sit on the board area's edges.
    layout_->SetLocalScale({1.2f, 1.2f});
    layout_->SetAnchoredPosition({220, 220});
    board.V_num_tran->SetAnchoredPosition({-100, 0});
    board.H_num_tran->SetAnchoredPosition({0, -100});
    EXPECT_NEAR(board.V_num_tran->CanvasBounds().x, area.x, 1e-3);
    EXPECT_NEAR(board.H_num_tran->CanvasBounds().y, area.y, 1e-3);
}

// One line of the table below. The tier and mode go into GameOf, while numX is written to the
// record afterwards and matters to the level cases.
struct PrePlacedCase {
    const char* name;
    model::GameType tier;
    model::GameType mode;
    int numX;
    int expected;  // -1: every empty cell of the solution
};

// In a level numX counts in tenths of the empty cells: 3 of 10 from 55 is 16.5, and 16 marks are
// expected; 10 of 10 gives the full 55. Practice and daily games go by the tier instead, and there
// Easy alone gets marks.
TEST_F(GridTest, PrePlacedXMarksFollowTheModeAndTier) {
    const PrePlacedCase cases[] = {
        {"Easy practice", model::GameType::Easy, model::GameType::Easy, 0, 20},
        {"Mid practice", model::GameType::Mid, model::GameType::Easy, 0, 0},
        {"Hard practice", model::GameType::Hard, model::GameType::Easy, 0, 0},
        {"Easy daily", model::GameType::Easy, model::GameType::Daily, 0, 20},
        {"Mid daily", model::GameType::Mid, model::GameType::Daily, 0, 0},
        {"level numX 0", model::GameType::Easy, model::GameType::Level, 0, 0},
        {"level numX 3 of 55", model::GameType::Mid, model::GameType::Level, 3, 16},
        {"level numX 10", model::GameType::Mid, model::GameType::Level, 10, -1},
    };
    for (const PrePlacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set-up writes the marks into the record it is given, so each case needs a fresh one; a
        // reused record would count as restored and get no new marks.
        model::GameData game = GameOf(kTen, c.tier, c.mode);
        game.numX = c.numX;
        // A fresh record has 100 Empty marks, and 100 less the 45 filled cells leaves 55. A mark
        // already placed by GameOf would make this fail before set-up is blamed.
        ASSERT_EQ(CountMarks(game, model::BlockType::Empty) - 45, 55);
        BlockManager& board = SetUp(game);
        const int expected = c.expected < 0 ? 55 : c.expected;
        // kTen has no empty row or column, so finishing empty lines adds no X marks to this count.
        EXPECT_EQ(CountMarks(game, model::BlockType::X), expected);
        int shown = 0;
        for (Block* block : board._blocks_one_dimensional) {
            if (Shows(block->X)) {
                ++shown;
                // A pre-placed X may stand only on a cell that is empty in the solution; on a
                // filled one it would mislead the player.
                EXPECT_FALSE(block->isBlack);
                EXPECT_EQ(block->m_type, model::BlockType::X);
            }
        }
        EXPECT_EQ(shown, expected);
    }
}

// One existing mark is enough to make a record count as restored. Without that rule the Easy game
// would get 20 marks and the level, with numX at 10, would get 55, over whatever the player had
// done.
TEST_F(GridTest, RestoredRecordKeepsItsMarksAndGetsNoNewOnes) {
    for (model::GameType mode : {model::GameType::Easy, model::GameType::Level}) {
        model::GameData game = GameOf(kTen, model::GameType::Easy, mode);
        game.numX = 10;
        game._blockTypes.Set(0, 2, model::BlockType::X);
        game._blockTypes.Set(0, 0, model::BlockType::Black);
        // A filled cell is kept in two places, the mark and the player's answer, so both are set
        // as they would be after play.
        game._answer_our.Set(0, 0, true);
        BlockManager& board = SetUp(game);
        EXPECT_EQ(CountMarks(game, model::BlockType::X), 1);
        EXPECT_TRUE(Shows(Cell(0, 2).X));
        EXPECT_TRUE(Shows(Cell(0, 0).Black));
        EXPECT_FALSE(Shows(Cell(0, 0).X));
        EXPECT_EQ(Cell(0, 0).m_type, model::BlockType::Black);
        // This cell is empty in the solution and unmarked, so it is one that a fresh level with
        // numX 10 would have crossed.
        EXPECT_EQ(Cell(0, 3).m_type, model::BlockType::Empty);
        EXPECT_FALSE(Shows(Cell(0, 3).X));
        // The list holds the cells that are empty in the solution, whatever their marks: 100 - 45
        // = 55.
        EXPECT_EQ(board._blocks_x.size(), 55u);
    }
}

// Each number of a clue greys by itself once the cells of its own run are filled. The record
// stores clues with commas, rows show them with spaces and columns with line breaks.
TEST_F(GridTest, SingleNumbersGreyByPositionWithTheMarkup) {
    // Row 0 is 2,1; column 0 is 1,2.
    model::GameData game =
        GameOf({"##.#.", ".....", "#....", "#....", "....#"}, model::GameType::Begin);
    ASSERT_EQ(game._v_num[0], "2,1");
    ASSERT_EQ(game._h_num[0], "1,2");
    BlockManager& board = SetUp(game);
    EXPECT_EQ(RowText(board, 0)->GetText(), "2 1");
    EXPECT_EQ(ColumnText(board, 0)->GetText(), "1\n2");
    EXPECT_EQ(board.v_strings[0], "2 1");
    EXPECT_EQ(board.h_strings[0], "1\n2");

    // Cell (0, 0) belongs to both the 2 of row 0 and the first 1 of column 0, so these two marks
    // complete one number in each direction.
    Cell(0, 0).TakeMark(model::BlockType::Black);
    Cell(0, 1).TakeMark(model::BlockType::Black);
    // Marks alone do not change the labels; the greying is worked out when this is called.
    board.SetSingleNumColorGrey();
    EXPECT_EQ(RowText(board, 0)->GetText(), "<color=grey>2</color> 1");
    // Column 0's first run (row 0) is filled, its second not yet.
    EXPECT_EQ(ColumnText(board, 0)->GetText(), "<color=grey>1</color>\n2");

    // Rows 2 and 3 are the second run of column 0, which completes its 2. The tags wrap each
    // number separately and leave the line break outside.
    Cell(2, 0).TakeMark(model::BlockType::Black);
    Cell(3, 0).TakeMark(model::BlockType::Black);
    board.SetSingleNumColorGrey();
    EXPECT_EQ(ColumnText(board, 0)->GetText(), "<color=grey>1</color>\n<color=grey>2</color>");
    EXPECT_EQ(board.h_strings[0], "1\n2");  // the stored text stays plain
}

// A line with nothing to fill is done from the start: its label is blank and grey, its cells are
// crossed, and its index is listed in the record.
TEST_F(GridTest, EmptyRowIsFinishedAtSetUpAndTakesNoInput) {
    model::GameData game =
        GameOf({"##.#.", ".....", "#....", "#....", "....#"}, model::GameType::Begin);
    BlockManager& board = SetUp(game);
    EXPECT_EQ(RowText(board, 1)->GetText(), "");
    EXPECT_EQ(board._V_Images[1]->GetColor(), levels::BoardLook{}.color_grey);
    EXPECT_NE(board._V_Images[0]->GetColor(), levels::BoardLook{}.color_grey);
    EXPECT_EQ(game._v_nums, std::vector<int>{1});
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(Shows(Cell(1, c).X));
        // The crosses are written to the record as well as shown, so a saved game brings them
        // back.
        EXPECT_EQ(game._blockTypes.At(1, c), model::BlockType::X);
    }
    // Column 2 is empty too.
    EXPECT_EQ(game._h_nums, std::vector<int>{2});
    // Events raised during set-up are dropped here, so an event found afterwards can come only
    // from the touch on the crossed cell.
    events_.marks.clear();
    Cell(1, 3).CompleteAnswer();
    EXPECT_TRUE(events_.marks.empty());

    // A restored record passes the same step without listing anything twice.
    BlockManager& again = SetUp(game);
    EXPECT_EQ(game._v_nums, std::vector<int>{1});
    EXPECT_EQ(RowText(again, 1)->GetText(), "");
}

// Rows and columns listed as finished in the record are greyed by set-up, while SetGreyNum_V greys
// a row's text during play.
TEST_F(GridTest, FinishedLinesGreyAtSetUpAndInPlay) {
    model::GameData game = GameOf(kTen);
    game._v_nums = {3};
    game._h_nums = {4};
    BlockManager& board = SetUp(game);
    const levels::BoardLook look;
    EXPECT_EQ(board._V_Images[3]->GetColor(), look.color_grey);
    EXPECT_EQ(board._V_texts[3]->GetColor(), look.color_fontGrey);
    EXPECT_EQ(board._H_Images[4]->GetColor(), look.color_grey);
    board.SetGreyNum_V(5);
    EXPECT_EQ(board._V_texts[5]->GetColor(), platform::palette::kClueGrey);
    // Showing another record on the same layout starts from plain labels.
    model::GameData next = GameOf(kTen);
    // The layout is reused, so `board` stays valid, and colours left from the first record would
    // show here if set-up did not reset them.
    SetUp(next);
    EXPECT_NE(board._V_Images[3]->GetColor(), look.color_grey);
    EXPECT_NE(board._V_texts[5]->GetColor(), platform::palette::kClueGrey);
}

TEST_F(GridTest, TutorialLeavesRunMapsEmptyAndNumbersPlain) {
    // The flag has to be set before set-up, because the run maps are already expected to be empty
    // straight after it.
    flags_.isInTutorial = true;
    model::GameData game =
        GameOf({"##.#.", ".....", "#....", "#....", "....#"}, model::GameType::Begin);
    BlockManager& board = SetUp(game, 25);
    EXPECT_TRUE(board._v_coords.empty());
    EXPECT_TRUE(board._h_coords.empty());
    // The same two marks grey the 2 in the test of single numbers; here the run maps are empty and
    // the text stays plain.
    Cell(0, 0).TakeMark(model::BlockType::Black);
    Cell(0, 1).TakeMark(model::BlockType::Black);
    board.SetSingleNumColorGrey();
    EXPECT_EQ(RowText(board, 0)->GetText(), "2 1");
    // The second argument of SetUp is the font size of the clues.
    EXPECT_EQ(RowText(board, 0)->FontSize(), 25);
}

TEST_F(GridTest, MismatchedCluesAreLoggedNotFatal) {
    model::GameData game = GameOf(kTen);
    // Nine clues remain for ten rows, so the last row has none. Set-up keeps the nine it has.
    game._v_num.pop_back();
    BlockManager& board = SetUp(game);
    EXPECT_TRUE(log_.Contains("9 row clues for a board of 10"));
    EXPECT_EQ(board.v_strings.size(), 9u);
    // The greying has to stop at the ninth clue, and 42 lies beyond the row labels 0 to 9; neither
    // call may index past the end.
    board.SetSingleNumColorGrey();
    board.SetGreyNum_V(42);
    EXPECT_TRUE(log_.Contains("no row label 42"));
}

TEST_F(GridTest, LayoutWithoutASquareOfCellsIsLoggedAndStillPlays) {
    // Three cells of a 2 x 2 board: the fourth is missing.
    platform::Node* root = area_->CreateChild("BrokenLayout");
    // The layout stays inactive while it is built, so that the cells exist and the play flags are
    // set before the board wakes and counts its cells.
    root->SetActive(false);
    platform::Node* grid = root->CreateChild("Grid");
    // The same nesting as in a real layout, label node then Text, but for row 0 alone; the column
    // panel gets no labels.
    root->CreateChild("left")
        ->CreateChild("0")
        ->CreateChild("Text")
        ->AddComponent<platform::Text>();
    root->CreateChild("top");
    for (const char* name : {"0_0", "0_1", "1_0"}) grid->CreateChild(name)->AddComponent<Block>();
    board_ = root->AddComponent<BlockManager>();
    board_->SetPlayFlags(&flags_);
    root->SetActive(true);
    EXPECT_TRUE(log_.Contains("3 cells do not make a square board"));

    model::GameData game = GameOf({"#.", ".."}, model::GameType::Begin);
    BlockManager& board = SetUp(game);
    EXPECT_TRUE(log_.Contains("1 row labels for a board of 2"));
    // The missing fourth cell is reported as null, so code that walks the grid must check before
    // it uses a cell.
    EXPECT_EQ(board.CellAt(1, 1), nullptr);
    // The pointer is far to the right, so the search runs on from (1, 0) to the gap at (1, 1). The
    // calls after it also cover that row or the whole board.
    board.SearchBlock({1, 0}, {1000, 0, 0}, MainDirType::Right);
    board.SetLineHover(1, 1);
    board.QuickFinishGame([](int, int, model::BlockType, bool) {});
    board.Finish_One_Row(1, 0, {false, false});
    board.OnGameFinish(nullptr);
    // Time passes so that effects started by these calls also run on the incomplete grid.
    Seconds(1.2);
    // Only the pressed cell was selected; the gap was skipped and not added as a null entry.
    EXPECT_EQ(board.Cur_Sele_Block().size(), 1u);
}

}  // namespace
}  // namespace board::testing
