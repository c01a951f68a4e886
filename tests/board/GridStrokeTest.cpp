// A cell's press, the stroke's selection and search along a line, the marking decision table
// with wrong touches and hints, the overlays and the hover highlight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridFixture.h"
#include "board/grid/WorldSpace.h"
#include "levels/BoardLook.h"
#include "platform/engine/PointerDispatcher.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace board::testing {
namespace {

// The tests below lean on three cells of row 0: (0, 0) and (0, 1) are filled, (0, 2) is empty.
const std::vector<std::string> kTen = {
    "##.....###", "#....###..", "..###....#", "##.....###", "#...###...",
    "..###....#", "###...###.", "....###...", "..###...##", "##....###.",
};

// Turns the cells into coordinates in the order they were selected, so the comparisons check the
// order as well as the content.
std::vector<model::Coords> Selected(const std::vector<Block*>& cells) {
    std::vector<model::Coords> coords;
    for (const Block* block : cells) coords.push_back({block->i, block->j});
    return coords;
}

// The offset is added to the world position of the pressed cell, so a positive dy points up,
// towards row 0.
struct SearchCase {
    const char* name;
    MainDirType dir;
    float dx, dy;  // pointer from the pressed cell's centre, world units (a cell is 8)
    std::vector<model::Coords> expected;
};

// A cell joins the stroke when the pointer has gone past its centre, not when it enters the cell.
// With centres 8 units apart, 8.1 to the right takes (4, 4) and (4, 5), and -16.5 reaches (4, 2),
// whose centre is at -16. A pointer exactly on the centre takes nothing.
TEST_F(GridTest, SearchSelectsTheCellsWhoseCentreThePointerPassed) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    BlockManager& board = SetUp(game);
    const model::Coords pressed{4, 4};
    const platform::Vec3 centre = board.GetBlockPosition(4, 4);
    const SearchCase cases[] = {
        {"tap on the centre, right", MainDirType::Right, 0, 0, {}},
        {"tap on the centre, down", MainDirType::Down, 0, 0, {}},
        {"just right of the centre", MainDirType::Right, 0.1f, 0, {{4, 4}}},
        {"past the next centre", MainDirType::Right, 8.1f, 0, {{4, 4}, {4, 5}}},
        {"left", MainDirType::Left, -16.5f, 0, {{4, 4}, {4, 3}, {4, 2}}},
        {"up is towards row 0", MainDirType::Up, 0, 8.5f, {{4, 4}, {3, 4}}},
        {"down", MainDirType::Down, 0, -8.5f, {{4, 4}, {5, 4}}},
        {"far right stops at the edge",
         MainDirType::Right,
         200,
         0,
         {{4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {4, 9}}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list lives on between searches, as a stroke needs, so each case has to start from an
        // empty one.
        board.ClearSelectList();
        board.SearchBlock(pressed, {centre.x + c.dx, centre.y + c.dy, 0}, c.dir);
        EXPECT_EQ(Selected(board.Cur_Sele_Block()), c.expected);
    }
    // Moving back over a centre removes that cell again.
    board.ClearSelectList();
    board.SearchBlock(pressed, {centre.x + 8.1f, centre.y, 0}, MainDirType::Right);
    // No clearing in between: the second search must shrink the list. At 3 units the pointer is
    // still past the centre of (4, 4) but short of that of (4, 5) at 8.
    board.SearchBlock(pressed, {centre.x + 3, centre.y, 0}, MainDirType::Right);
    EXPECT_EQ(Selected(board.Cur_Sele_Block()), (std::vector<model::Coords>{{4, 4}}));
}

// Two lists run side by side: one has the cells under the stroke, the other those of them that can
// still take a mark.
TEST_F(GridTest, SelectionKeepsMarkedCellsOutOfTheValidList) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    BlockManager& board = SetUp(game);
    Block& empty = Cell(0, 0);
    Block& marked = Cell(0, 1);
    marked.TakeMark(model::BlockType::Black);
    board.SetCurSelectBlock(&empty, true);
    board.SetCurSelectBlock(&marked, true);
    // Selecting a cell a second time must not enter it twice, since a stroke passes over the same
    // cells again and again.
    board.SetCurSelectBlock(&empty, true);
    EXPECT_EQ(Selected(board.Cur_Sele_Block()), (std::vector<model::Coords>{{0, 0}, {0, 1}}));
    EXPECT_EQ(Selected(board.Cur_Sele_Block_Valid()), (std::vector<model::Coords>{{0, 0}}));
    // The tint fades in, so its final colour is read after a short wait; the same holds for the
    // fade back below.
    Seconds(0.15);
    const levels::BoardLook look;
    EXPECT_EQ(marked.Upper_show->GetColor(), look.color_selected);

    // The marked cell was never in the valid list, so taking it out leaves that list as it was.
    board.SetCurSelectBlock(&marked, false);
    EXPECT_EQ(Selected(board.Cur_Sele_Block()), (std::vector<model::Coords>{{0, 0}}));
    EXPECT_EQ(Selected(board.Cur_Sele_Block_Valid()), (std::vector<model::Coords>{{0, 0}}));
    board.SetCurSelectBlock(&empty, false);
    EXPECT_TRUE(board.Cur_Sele_Block_Valid().empty());
    Seconds(0.15);
    EXPECT_EQ(marked.Upper_show->GetColor(), look.color_transparent);
    EXPECT_EQ(empty.Upper_show->GetColor(), look.color_transparent);
}

// `mark` is what the cell ends up with. It follows the solution and not the mode: filling an empty
// cell leaves an X and costs a life.
struct AnswerCase {
    const char* name;
    bool fillMode;
    int row, column;  // a filled cell (0, 0) or an empty one (0, 2)
    model::BlockType mark;
    bool wrong;
};

TEST_F(GridTest, CompleteAnswerMarksByModeAndSolution) {
    const AnswerCase cases[] = {
        {"fill on a filled cell", true, 0, 0, model::BlockType::Black, false},
        {"fill on an empty cell", true, 0, 2, model::BlockType::X, true},
        {"X on an empty cell", false, 0, 2, model::BlockType::X, false},
        {"X on a filled cell", false, 0, 0, model::BlockType::Black, true},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        model::GameData game = GameOf(kTen, model::GameType::Mid);
        BlockManager& board = SetUp(game);
        // The answer is judged by the mode at the time of the touch, so the flag is set before the
        // check.
        flags_._isBlockMode = c.fillMode;
        // Drops what set-up raised, so that exactly one mark event can be expected below.
        events_.Clear();
        Block& cell = Cell(c.row, c.column);
        // The check only compares mode and solution; the cell is still unmarked afterwards, or
        // CompleteAnswer would ignore it.
        EXPECT_EQ(cell.CheckAnwser(), !c.wrong);
        cell.CompleteAnswer();
        EXPECT_EQ(cell.m_type, c.mark);
        ASSERT_EQ(events_.marks.size(), 1u);
        // The event names its board along with the cell, so that a listener can tell which board
        // it came from.
        EXPECT_EQ(events_.marks[0].board, &board);
        EXPECT_EQ(events_.marks[0].type, c.mark);
        EXPECT_EQ(events_.marks[0].row, c.row);
        EXPECT_EQ(events_.marks[0].column, c.column);
        const platform::Ref<platform::Node>& picture =
            c.mark == model::BlockType::Black ? cell.Black : cell.X;
        if (c.wrong) {
            // The mark first, so the play screen finishes its lines, then the life.
            EXPECT_EQ(events_.order, (std::vector<std::string>{"state", "wrong"}));
            EXPECT_EQ(events_.lifeChanges, std::vector<int>{-1});
            // Half-way through the wrong-touch effect the warning tint covers the cell and the
            // mark is still hidden, although m_type has already changed. After 0.6 seconds the
            // mark shows and the tint is gone.
            Seconds(0.3);
            EXPECT_FALSE(Shows(picture));
            EXPECT_GT(cell.Upper_show->GetColor().r, 0.5f);
            Seconds(0.3);
            EXPECT_TRUE(Shows(picture));
            EXPECT_EQ(cell.Upper_show->GetColor(), levels::BoardLook{}.color_transparent);
        } else {
            // A right answer shows its mark at once, with no effect to wait for.
            EXPECT_TRUE(Shows(picture));
            EXPECT_TRUE(events_.lifeChanges.empty());
        }
        // A marked cell takes no further input.
        events_.Clear();
        // A second touch raises nothing, so a life cannot be lost twice on one cell.
        cell.CompleteAnswer();
        EXPECT_TRUE(events_.order.empty());
    }
}

TEST_F(GridTest, WrongTouchShakesTheMarkAndPutsItBack) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    SetUp(game);
    Block& cell = Cell(0, 2);
    // Taken before the touch, because the shake moves the picture away from this position.
    const platform::Vec2 rest = cell.X->AnchoredPosition();
    cell.CompleteAnswer();
    Seconds(0.07);
    EXPECT_NE(cell.X->AnchoredPosition(), rest);
    Seconds(0.5);
    // The position must match exactly and not nearly, or repeated shakes could let a mark drift.
    EXPECT_EQ(cell.X->AnchoredPosition(), rest);
}

// Each mode makes one of the two touches a wrong one: (0, 2) in fill mode, (0, 0) in X mode. With
// the hint on, both are revealed by the solution and no life is lost.
TEST_F(GridTest, HintRevealsWhateverTheModeWhenTheCoinsSuffice) {
    for (bool fillMode : {true, false}) {
        SCOPED_TRACE(fillMode ? "fill mode" : "X mode");
        model::GameData game = GameOf(kTen, model::GameType::Mid);
        SetUp(game);
        flags_._isBlockMode = fillMode;
        flags_._is_hint_on = true;
        // The coins cover one hint, yet both touches below reveal their cell: the cell checks the
        // balance but does not lower it. It raises the hint event and leaves the payment to a
        // listener.
        SetCoins(Block::kHintPrice);
        events_.Clear();
        Cell(0, 0).CompleteAnswer();
        Cell(0, 2).CompleteAnswer();
        EXPECT_EQ(Cell(0, 0).m_type, model::BlockType::Black);
        EXPECT_TRUE(Shows(Cell(0, 0).Black));
        EXPECT_EQ(Cell(0, 2).m_type, model::BlockType::X);
        EXPECT_EQ(events_.order, (std::vector<std::string>{"state", "hint", "state", "hint"}));
        EXPECT_TRUE(events_.lifeChanges.empty());
    }
}

TEST_F(GridTest, HintWithTooFewCoinsRevealsNothingAndSaysWhy) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    SetUp(game);
    flags_._is_hint_on = true;
    // One coin short of the price, the nearest balance that must be refused.
    SetCoins(Block::kHintPrice - 1);
    events_.Clear();
    // Cleared so that the tip found below can come only from this touch.
    log_.Clear();
    Cell(0, 0).CompleteAnswer();
    EXPECT_EQ(Cell(0, 0).m_type, model::BlockType::Empty);
    EXPECT_FALSE(Shows(Cell(0, 0).Black));
    // The hint event is raised even when the hint is refused, but without a mark event before it.
    EXPECT_EQ(events_.order, std::vector<std::string>{"hint"});
    EXPECT_TRUE(log_.Contains("tip")) << "the common tip was not shown";
}

TEST_F(GridTest, PressOnACellRaisesItsPositionAddressedWithItsBoard) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    BlockManager& board = SetUp(game);
    engine_->RunFrame();
    bot_->Press(Cell(3, 7).GetNode()->CanvasCenter());
    bot_->Release();
    ASSERT_EQ(events_.presses.size(), 1u);
    // In these coordinates x is the row and y the column, the reverse of the canvas.
    EXPECT_EQ(events_.presses[0], (model::Coords{3, 7}));
    EXPECT_EQ(events_.pressBoards[0], &board);
}

TEST_F(GridTest, EveryPressInsideTheGridLandsOnACellLinesIncluded) {
    for (int side : {5, 10, 15, 20}) {
        SCOPED_TRACE("side " + std::to_string(side));
        // SetUp would go on with the existing layout, so the one of the previous side is removed
        // first.
        if (layout_ != nullptr) layout_->Destroy();
        board_ = nullptr;
        model::GameData game = GameOf(std::vector<std::string>(side, std::string(side, '#')));
        BlockManager& board = SetUp(game);
        engine_->RunFrame();
        const platform::Rect grid = layout_->Child(0)->CanvasBounds();
        const float cell = grid.w / static_cast<float>(side);
        // Across the middle of a row and down the middle of a column, in steps finer than the
        // lines, and on every line's middle and crossing there: over a cell, a thin line, a
        // group's line or the edge, a cell is hit.
        std::vector<platform::Vec2> points;
        // Half-unit steps along the middle of the third row and the third column; side 5 is the
        // smallest, so both exist on each board.
        for (float along = 0.25f; along < grid.w; along += 0.5f) {
            points.push_back({grid.x + along, grid.y + 2.5f * cell});
            points.push_back({grid.x + 2.5f * cell, grid.y + along});
        }
        // Walks the diagonal. Half-way between two diagonal neighbours lies a crossing; pairing
        // one of its coordinates with a cell centre gives the middle of a line. On side 10 the
        // crossing is 40 units from both centres in x and y.
        for (int k = 0; k + 1 < side; ++k) {
            const platform::Vec2 a = Cell(k, k).GetNode()->CanvasCenter();
            const platform::Vec2 b = Cell(k + 1, k + 1).GetNode()->CanvasCenter();
            const platform::Vec2 middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
            points.insert(points.end(), {middle, {middle.x, a.y}, {a.x, middle.y}});
        }
        for (const platform::Vec2 point : points) {
            const platform::Node* hit = engine_->Pointers().Raycast(point);
            // The hit node itself must carry the cell; a line drawn over the cells that caught the
            // pointer would fail here.
            ASSERT_TRUE(hit != nullptr && hit->GetComponent<Block>() != nullptr)
                << point.x << ", " << point.y;
        }
        // A press on the line between two cells starts a stroke on one of them.
        const platform::Vec2 left = Cell(1, 1).GetNode()->CanvasCenter();
        const platform::Vec2 right = Cell(1, 2).GetNode()->CanvasCenter();
        events_.Clear();
        bot_->Press({(left.x + right.x) / 2, left.y});
        bot_->Release();
        ASSERT_EQ(events_.presses.size(), 1u);
        // Either neighbour may take the press, so only the row they share is checked, not the
        // column.
        EXPECT_EQ(events_.presses[0].x, 1);
        EXPECT_EQ(events_.pressBoards[0], &board);
    }
}

// A new layout shows the overlay briefly and then hides it by itself. After that ChangeXorTip
// rules: its first argument picks the tip or the X look, its second shows or hides it.
TEST_F(GridTest, OverlayHidesAfterCreationAndFollowsTheMode) {
    BlockManager& board = Layout(10);
    engine_->RunFrame();
    EXPECT_TRUE(Shows(Cell(2, 2).X_x));
    Seconds(0.35);
    EXPECT_FALSE(Shows(Cell(2, 2).X_x));

    model::GameData game = GameOf(kTen, model::GameType::Mid);
    SetUp(game);
    Cell(0, 0).TakeMark(model::BlockType::Black);
    board.ChangeXorTip(false, true);
    EXPECT_TRUE(Shows(Cell(2, 2).X_x));
    // A cell that already has a mark is passed over, so the overlay never lies on top of a mark.
    EXPECT_FALSE(Shows(Cell(0, 0).X_x));
    EXPECT_NEAR(Cell(2, 2).xorTip->GetColor().a, Block::kXOverlayAlpha, 1e-6);
    board.ChangeXorTip(true, true);
    EXPECT_NEAR(Cell(2, 2).xorTip->GetColor().a, Block::kTipOverlayAlpha, 1e-6);
    EXPECT_TRUE(Cell(2, 2).xorTip->HasSprite());
    board.ChangeXorTip(false, false);
    EXPECT_FALSE(Shows(Cell(2, 2).X_x));
}

TEST_F(GridTest, HoverTintsARowAndAColumnWithTheirClues) {
    model::GameData game = GameOf(kTen, model::GameType::Mid);
    BlockManager& board = SetUp(game);
    // The colours at rest are read before the hover, as the later checks ask for an exact return
    // to them.
    const platform::Color face = Cell(5, 5).UpperImg->GetColor();
    const platform::Color label = board._V_Images[5]->GetColor();
    board.SetLineHover(2, 3);
    // (2, 8) lies only in the hovered row and (7, 3) only in the hovered column, while (5, 5) lies
    // in neither.
    EXPECT_NE(Cell(2, 8).UpperImg->GetColor(), face);
    EXPECT_NE(Cell(7, 3).UpperImg->GetColor(), face);
    EXPECT_EQ(Cell(5, 5).UpperImg->GetColor(), face);
    EXPECT_NE(board._V_Images[2]->GetColor(), label);
    EXPECT_NE(board._H_Images[3]->GetColor(), label);
    EXPECT_EQ(board._H_Images[4]->GetColor(), label);
    // -1 means no line in that direction. The column goes back to its own colours, while (2, 3),
    // where the two crossed, stays tinted through the row.
    board.SetLineHover(2, -1);
    EXPECT_EQ(Cell(7, 3).UpperImg->GetColor(), face);
    EXPECT_NE(Cell(2, 3).UpperImg->GetColor(), face);
    EXPECT_EQ(board._H_Images[3]->GetColor(), label);
    board.SetLineHover(-1, -1);
    EXPECT_EQ(Cell(2, 8).UpperImg->GetColor(), face);
    EXPECT_EQ(board._V_Images[2]->GetColor(), label);
}

}  // namespace
}  // namespace board::testing
