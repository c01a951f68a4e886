#include "platform/ui/RecyclingLayout.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The level grid: 400 items, four to a row, 200-unit cells with 20 units between rows.
RecyclingLayout LevelGrid() {
    RecyclingLayout layout;
    layout.itemCount = 400;
    layout.columns = 4;
    layout.cellSize = {220, 200};
    layout.spacing = {20, 20};
    layout.paddingTop = 10;
    layout.paddingBottom = 30;
    return layout;
}

TEST(RecyclingLayout, RowsAndContentHeightCountAPartialLastRow) {
    RecyclingLayout layout = LevelGrid();
    EXPECT_EQ(layout.RowCount(), 100);
    EXPECT_FLOAT_EQ(layout.ContentHeight(), 10 + 100 * 220 - 20 + 30);
    layout.itemCount = 401;
    EXPECT_EQ(layout.RowCount(), 101);
    layout.itemCount = 0;
    EXPECT_EQ(layout.RowCount(), 0);
    EXPECT_FLOAT_EQ(layout.ContentHeight(), 40);
}

TEST(RecyclingLayout, VisibleItemsAreWholeRowsOverlappingTheView) {
    RecyclingLayout layout = LevelGrid();
    struct Case {
        float scroll, view;
        ItemRange expected;
    };
    const Case cases[] = {
        {0, 1000, {0, 20}},         // rows 0..4: row 4 starts at 890 < 1000
        {0, 890, {0, 16}},          // row 4 starts exactly at the view's bottom: not shown
        {230, 200, {4, 8}},         // row 0 ends at 210 and row 2 starts at 450: row 1 only
        {300, 200, {4, 12}},        // rows 1 and 2 each show a part
        {229.9f, 0.2f, {4, 8}},     // inside row 1 only
        {21700, 2000, {392, 400}},  // past the end: only the rows that exist
        {-500, 400, {}},            // pulled down past the top: nothing reaches the view
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.VisibleItems(c.scroll, c.view), c.expected)
            << "scroll " << c.scroll << " view " << c.view;
    }
    layout.itemCount = 6;  // a partial last row
    EXPECT_EQ(layout.VisibleItems(0, 5000), (ItemRange{0, 6}));
}

TEST(RecyclingLayout, MiddleItemIsUnderTheViewCentreAndClamped) {
    RecyclingLayout layout = LevelGrid();
    // View 1000 high and 900 wide: the centre (450, scroll + 500) is in column 1.
    EXPECT_EQ(layout.ItemAtViewMiddle(0, 1000, 900), 2 * 4 + 1);       // row 2
    EXPECT_EQ(layout.ItemAtViewMiddle(22000, 1000, 900), 99 * 4 + 1);  // beyond the end
    EXPECT_EQ(layout.ItemAtViewMiddle(-3000, 1000, 900), 1);           // above the top: row 0
    layout.itemCount = 9;  // the last row has no item in the middle column
    EXPECT_EQ(layout.ItemAtViewMiddle(0, 1000, 900), 8);
    layout.itemCount = 0;
    EXPECT_EQ(layout.ItemAtViewMiddle(0, 1000, 900), -1);
}

TEST(RecyclingLayout, ScrollForRowPutsTheRowAtTheOffsetWithinRange) {
    RecyclingLayout layout = LevelGrid();
    const float view = 1500;
    // Row 7 (curMaxLevel 40) one tenth of the view below the top edge.
    EXPECT_FLOAT_EQ(layout.ScrollForRow(7, view / 10, view), 10 + 7 * 220 - 150);
    EXPECT_FLOAT_EQ(layout.ScrollForRow(0, view / 10, view), 0);  // cannot scroll above the top
    EXPECT_FLOAT_EQ(layout.ScrollForRow(99, view / 10, view), layout.MaxScroll(view));
    EXPECT_FLOAT_EQ(layout.ScrollForRow(500, 0, view), layout.MaxScroll(view));
    // Content shorter than the view never scrolls.
    layout.itemCount = 4;
    EXPECT_FLOAT_EQ(layout.ScrollForRow(0, 0, view), 0);
}

}  // namespace
}  // namespace platform
