// Recycling list and grid views: only visible cells exist, they are refilled as they scroll,
// the middle item is reported and rows can be brought to an offset from the top.
#include <gtest/gtest.h>

#include <set>

#include "WidgetFixture.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shape.h"

namespace platform::testing {
namespace {

class ListViewTest : public WidgetTest {
  protected:
    // The level grid's shape: 400 items, four to a row, in a view 1500 units tall.
    GridView* MakeGrid(int items) {
        Node* view = Box("Levels", {40, 200, 1000, 1500});
        view->AddComponent<Shape>();
        Node* content = view->CreateChild("Content");
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetMovementType(MovementType::Clamped);
        scroll->SetInertia(false);
        auto* grid = view->AddComponent<GridView>();
        grid->SetCellSize({220, 200});
        grid->SetSpacing({20, 20});
        grid->SetPadding(10, 10, 0);
        grid->SetCellFactory([this](Node* parent) {
            Node* cell = parent->CreateChild("Cell");
            cell->AddComponent<Shape>();
            ++made;
            return cell;
        });
        std::vector<int> numbers;
        for (int i = 1; i <= items; ++i) numbers.push_back(i);
        grid->SetItems<int>(numbers, [this](Node* cell, const int& number, int index) {
            cell->SetName("Level" + std::to_string(number));
            filled.push_back(index);
        });
        engine().RunFrame();
        return grid;
    }

    std::set<std::string> ActiveCellNames(GridView* grid) {
        std::set<std::string> names;
        Node* content = grid->GetNode()->GetComponent<ScrollRect>()->Content();
        for (const auto& child : content->Children()) {
            if (child->ActiveSelf()) names.insert(child->Name());
        }
        return names;
    }

    int made = 0;
    std::vector<int> filled;
};

TEST_F(ListViewTest, OnlyTheRowsInViewHaveCells) {
    GridView* grid = MakeGrid(400);
    // Rows 0..6 reach into 1500 units (row 6 starts at 10 + 6 * 220 = 1330).
    EXPECT_EQ(grid->VisibleItems(), (ItemRange{0, 28}));
    EXPECT_EQ(grid->ActiveCellCount(), 28);
    EXPECT_EQ(made, 28);
    EXPECT_EQ(ActiveCellNames(grid).count("Level1"), 1u);
    EXPECT_EQ(ActiveCellNames(grid).count("Level29"), 0u);
    // Cells sit in their grid places, centred in the width: 4 * 220 + 3 * 20 = 940 of 1000.
    Node* second = grid->CellForItem(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->CanvasBounds(), (Rect{40 + 30 + 240, 200 + 10, 220, 200}));
}

TEST_F(ListViewTest, ScrollingRecyclesCellsAndFillsThemForTheirNewItems) {
    GridView* grid = MakeGrid(400);
    filled.clear();
    Drag({500, 1600}, {500, 500}, 10);  // 1100 units: rows 0..4 leave the view
    ItemRange range = grid->VisibleItems();
    EXPECT_EQ(range.first, 5 * 4);
    EXPECT_EQ(grid->ActiveCellCount(), range.end - range.first);
    EXPECT_LE(made, 32);  // one spare row at most, never a cell per item
    std::set<std::string> names = ActiveCellNames(grid);
    EXPECT_EQ(names.count("Level1"), 0u);
    EXPECT_EQ(names.count("Level20"), 0u);
    EXPECT_EQ(names.count("Level21"), 1u);
    EXPECT_EQ(names.count("Level" + std::to_string(range.end)), 1u);
    // Each item that scrolled in was filled once, with its own index.
    std::set<int> once(filled.begin(), filled.end());
    EXPECT_EQ(once.size(), filled.size());
    EXPECT_TRUE(once.contains(range.end - 1));
}

TEST_F(ListViewTest, ScrollToRowPutsTheRowAtTheOffsetAndReportsTheMiddle) {
    GridView* grid = MakeGrid(400);
    // curMaxLevel 40: row 40 / 4 - 3 = 7, one tenth of the view below the top.
    grid->ScrollToRow(7, grid->ViewHeight() / 10);
    engine().RunFrame();
    Node* first = grid->CellForItem(28);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->CanvasBounds().y, 200 + 150, 0.01f);
    // The view's middle is 1400 + 750 units into the content: row 9.
    EXPECT_EQ(grid->MiddleItemIndex() / 4, 9);

    grid->ScrollToRow(99, 0);  // the last row: as far as the content goes
    engine().RunFrame();
    EXPECT_EQ(grid->VisibleItems().end, 400);
    EXPECT_NEAR(grid->GetNode()->GetComponent<ScrollRect>()->NormalizedPosition().y, 1, 1e-4f);
    EXPECT_EQ(grid->MiddleItemIndex() / 4, 96);
}

TEST_F(ListViewTest, NewItemsRefillTheCellsAndFewerItemsParkTheRest) {
    GridView* grid = MakeGrid(400);
    filled.clear();
    grid->RefreshCells();
    EXPECT_EQ(filled.size(), 28u);
    grid->SetItemCount(6);
    engine().RunFrame();
    EXPECT_EQ(grid->ActiveCellCount(), 6);
    EXPECT_EQ(ActiveCellNames(grid).size(), 6u);
    grid->SetItemCount(0);
    engine().RunFrame();
    EXPECT_EQ(grid->MiddleItemIndex(), -1);
    EXPECT_TRUE(ActiveCellNames(grid).empty());
}

}  // namespace
}  // namespace platform::testing
