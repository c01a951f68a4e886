// The arithmetic of a recycling list or grid: which items a scroll position shows, how tall the
// content is, which item sits at the middle of the view, and where to scroll so a row starts at
// a given distance below the view's top. Rows run top to bottom, items fill a row left to right.
// Pure, so the list view widget and its tests share one definition.
#pragma once

#include "platform/render/DrawList.h"

namespace platform {

struct ItemRange {
    int first = 0;  // first visible item
    int end = 0;    // one past the last visible item; first == end when nothing shows
    bool operator==(const ItemRange&) const = default;
};

struct RecyclingLayout {
    int itemCount = 0;
    int columns = 1;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};  // between columns, between rows
    float paddingTop = 0, paddingBottom = 0, paddingLeft = 0;

    int RowCount() const;
    float RowPitch() const { return cellSize.y + spacing.y; }
    float ContentHeight() const;
    float RowTop(int row) const { return paddingTop + static_cast<float>(row) * RowPitch(); }
    // Top-left of an item's cell in content space (y grows down from the content's top).
    Vec2 ItemPosition(int index) const;

    // Items whose cells overlap the view [scroll, scroll + viewHeight) of the content.
    ItemRange VisibleItems(float scroll, float viewHeight) const;
    // The item under the view's centre, clamped to the nearest existing item; -1 with no items.
    int ItemAtViewMiddle(float scroll, float viewHeight, float viewWidth) const;
    // The scroll that puts `row`'s top `offsetFromTop` below the view's top, kept inside the
    // content's scroll range.
    float ScrollForRow(int row, float offsetFromTop, float viewHeight) const;
    float MaxScroll(float viewHeight) const;
};

}  // namespace platform
