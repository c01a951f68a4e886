/*
 * Answers layout questions by arithmetic on a uniform row pitch, without walking the items.
 * Functions that need a column count treat values below 1 as 1, so they can divide by it.
 */
#include "platform/ui/RecyclingLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

int RecyclingLayout::RowCount() const {
    if (itemCount <= 0) return 0;
    int perRow = std::max(columns, 1);
    // Rounds up: 10 items in 3 columns need 4 rows.
    return (itemCount + perRow - 1) / perRow;
}

float RecyclingLayout::ContentHeight() const {
    int rows = RowCount();
    // No gap follows the last row: 4 rows of 100 with gaps of 10 take 430.
    float cells = rows > 0 ? static_cast<float>(rows) * RowPitch() - spacing.y : 0;
    return paddingTop + cells + paddingBottom;
}

Vec2 RecyclingLayout::ItemPosition(int index) const {
    int perRow = std::max(columns, 1);
    int row = index / perRow, column = index % perRow;
    return {paddingLeft + static_cast<float>(column) * (cellSize.x + spacing.x), RowTop(row)};
}

ItemRange RecyclingLayout::VisibleItems(float scroll, float viewHeight) const {
    int rows = RowCount();
    float pitch = RowPitch();
    if (rows == 0 || viewHeight <= 0 || pitch <= 0) return {};
    // A row is visible when [top, top + cell height) meets the view.
    float viewTop = scroll - paddingTop, viewBottom = viewTop + viewHeight;
    // First row whose bottom lies below the view's top: with cells of 100 and gaps of 10, a top at
    // 210 gives row 2, as row 1 ends exactly there.
    int firstRow = static_cast<int>(std::floor((viewTop - cellSize.y) / pitch)) + 1;
    int lastRow = static_cast<int>(std::ceil(viewBottom / pitch)) - 1;
    // The limits rows and -1 let a view wholly past either end yield an empty range.
    firstRow = std::clamp(firstRow, 0, rows);
    lastRow = std::clamp(lastRow, -1, rows - 1);
    if (lastRow < firstRow) return {};
    int perRow = std::max(columns, 1);
    return {firstRow * perRow, std::min(itemCount, (lastRow + 1) * perRow)};
}

int RecyclingLayout::ItemAtViewMiddle(float scroll, float viewHeight, float viewWidth) const {
    int rows = RowCount();
    if (rows == 0) return -1;
    int perRow = std::max(columns, 1);
    float pitch = RowPitch() > 0 ? RowPitch() : 1;
    float columnPitch = cellSize.x + spacing.x > 0 ? cellSize.x + spacing.x : 1;
    int row = static_cast<int>(std::floor((scroll + viewHeight / 2 - paddingTop) / pitch));
    int column = static_cast<int>(std::floor((viewWidth / 2 - paddingLeft) / columnPitch));
    row = std::clamp(row, 0, rows - 1);
    column = std::clamp(column, 0, perRow - 1);
    // The last row may be partly filled: with 10 items in 3 columns, row 3, column 2 gives 11, cut
    // to 9.
    return std::min(row * perRow + column, itemCount - 1);
}

float RecyclingLayout::MaxScroll(float viewHeight) const {
    return std::max(0.0f, ContentHeight() - viewHeight);
}

float RecyclingLayout::ScrollForRow(int row, float offsetFromTop, float viewHeight) const {
    int rows = RowCount();
    if (rows == 0) return 0;
    row = std::clamp(row, 0, rows - 1);
    // Near the end the row lands lower than asked: with content 430 and view 200, a row at 330
    // gets scroll 230.
    return std::clamp(RowTop(row) - offsetFromTop, 0.0f, MaxScroll(viewHeight));
}

}  // namespace platform
