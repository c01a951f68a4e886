/*
 * Maps a range of item indices onto a small set of reused cell nodes under a ScrollRect's content.
 * Relayout sizes the content to the full height of the rows, so the scroll rect's offset can be
 * turned into a range of visible items. UpdateCells then parks cells outside that range, takes
 * parked or new ones for the items entering it, and places and fills them. It is driven by the
 * scroll listener set up in Awake, by LateUpdate for changes the listener did not report, and by
 * the calls that change or refill the items. Effective supplies the resolved layout to all of
 * these, so cells, content height and queries agree.
 */
#include "platform/ui/ListView.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Templates.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

ScrollRect* ListView::Scroll() const {
    // The node may not be there yet: GridView's constructor gets here through SetColumns and
    // Relayout.
    return GetNode() ? GetNode()->GetComponent<ScrollRect>() : nullptr;
}

void ListView::SetFillCallback(FillCallback fill) {
    fill_ = std::move(fill);
    RefreshCells();
}

void ListView::SetItemCount(int count) {
    // A negative count is treated as an empty list.
    layout_.itemCount = std::max(0, count);
    Relayout();
    UpdateCells(true);
}

void ListView::RefreshCells() {
    UpdateCells(true);
}

void ListView::SetColumns(int columns) {
    // At least one column, so that items can always be divided into rows.
    layout_.columns = std::max(1, columns);
    Relayout();
}

void ListView::SetCellSize(Vec2 size) {
    layout_.cellSize = size;
    Relayout();
}

void ListView::SetSpacing(Vec2 spacing) {
    layout_.spacing = spacing;
    Relayout();
}

void ListView::SetPadding(float top, float bottom, float left) {
    layout_.paddingTop = top;
    layout_.paddingBottom = bottom;
    layout_.paddingLeft = left;
    Relayout();
}

float ListView::ViewHeight() const {
    ScrollRect* scroll = Scroll();
    return scroll ? scroll->Viewport()->Size().y : (GetNode() ? GetNode()->Size().y : 0);
}

RecyclingLayout ListView::Effective() const {
    RecyclingLayout layout = layout_;
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    float width = content ? content->Size().x : (GetNode() ? GetNode()->Size().x : 0);
    // A width of 0 fills the content between equal paddings: 1000 wide with a left padding of 20
    // gives a cell of 960. This has to be settled before centring, which needs the real cell
    // width.
    if (layout.cellSize.x <= 0) layout.cellSize.x = std::max(0.0f, width - 2 * layout.paddingLeft);
    if (centerColumns_) {
        // Four columns of 200 with gaps of 20 use 860, so a width of 1000 leaves a left padding of
        // 70. Centring replaces the configured left padding, and columns wider than the view start
        // at 0.
        float used = static_cast<float>(layout.columns) * layout.cellSize.x +
                     static_cast<float>(layout.columns - 1) * layout.spacing.x;
        layout.paddingLeft = std::max(0.0f, (width - used) / 2);
    }
    return layout;
}

ItemRange ListView::VisibleItems() const {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return {};
    return Effective().VisibleItems(scroll->ScrollOffset().y, ViewHeight());
}

Node* ListView::CellForItem(int index) const {
    auto found = cells_.find(index);
    return found == cells_.end() ? nullptr : found->second.Get();
}

// Gives -1 when there is no scroll rect to take a middle from.
int ListView::MiddleItemIndex() const {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return -1;
    Node* content = scroll->Content();
    float width = content ? content->Size().x : 0;
    return Effective().ItemAtViewMiddle(scroll->ScrollOffset().y, ViewHeight(), width);
}

void ListView::ScrollToRow(int row, float offsetFromTop) {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return;
    // The content height is brought up to date before the offset is set, and leftover movement is
    // stopped so it cannot carry the view away from the row. Cells are updated straight away, so
    // CellForItem can be used after the call.
    Relayout();
    scroll->StopMovement();
    scroll->SetScrollOffset(
        {scroll->ScrollOffset().x, Effective().ScrollForRow(row, offsetFromTop, ViewHeight())});
    UpdateCells(false);
}

void ListView::Relayout() {
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return;
    // The content hangs from the viewport's top edge and spans its width; its height is the
    // rows' height, so the scroll rect's range is exactly the list's.
    float scrollY = scroll->ScrollOffset().y;
    // Anchored across the full width with a size delta of 0, the content takes its width from the
    // viewport; only its height is set here. The offset is read before these changes and restored
    // after them, because resetting the position would otherwise send the list back to its top.
    content->SetAnchors({0, 0}, {1, 0});
    content->SetPivot({0, 0});
    content->SetSizeDelta({0, Effective().ContentHeight()});
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    scroll->SetScrollOffset({scroll->ScrollOffset().x, scrollY});
    lastWidth_ = content->Size().x;
}

Node* ListView::TakeCell(Node* content) {
    if (failed_) return nullptr;
    while (!parked_.empty()) {
        Ref<Node> cell = parked_.back();
        parked_.pop_back();
        // A parked cell whose node no longer exists is dropped, and the search goes on to the
        // next.
        if (Node* reused = cell.Get()) return reused;
    }
    Node* cell = nullptr;
    if (factory_) {
        cell = factory_(content);
    } else if (!cellTemplate_.empty()) {
        // The loader logs a missing or broken template with its path.
        cell = GetEngine().Templates().Instantiate(cellTemplate_, content);
    } else {
        Log("list view " + GetNode()->Path() + ": no cell factory and no cell template");
    }
    if (cell == nullptr) {
        // Without a way to make cells, give up on this list rather than retry every frame.
        failed_ = true;
        return nullptr;
    }
    if (cell->Parent() != content) cell->SetParent(content);
    // Counts cells made, not cells reused, so it levels off once scrolling is served from the
    // parked ones.
    ++createdCells_;
    return cell;
}

// Anchors and pivot sit at the content's top left corner, so the layout's item position can be
// used unchanged.
void ListView::PlaceCell(Node* cell, int index, const RecyclingLayout& layout) const {
    Vec2 position = layout.ItemPosition(index);
    cell->SetAnchors({0, 0}, {0, 0});
    cell->SetPivot({0, 0});
    cell->SetSizeDelta(layout.cellSize);
    cell->SetAnchoredPosition(position);
}

void ListView::UpdateCells(bool refillAll) {
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return;
    RecyclingLayout layout = Effective();
    ItemRange range = layout.VisibleItems(scroll->ScrollOffset().y, ViewHeight());
    lastScroll_ = scroll->ScrollOffset().y;
    // Park the cells that left the view first, so the ones entering can reuse them.
    for (auto it = cells_.begin(); it != cells_.end();) {
        Node* cell = it->second.Get();
        // The range excludes its end. Going from items 4..8 to 6..10 parks cells 4 and 5, keeps 6
        // and 7, and leaves the parked two for items 8 and 9. An entry whose node is gone is
        // erased too, so the loop below makes a new cell for it.
        if (cell == nullptr || it->first < range.first || it->first >= range.end) {
            if (cell != nullptr) {
                cell->SetActive(false);
                parked_.push_back(cell);
            }
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = range.first; index < range.end; ++index) {
        Node* cell = CellForItem(index);
        bool fresh = cell == nullptr;
        if (fresh) {
            cell = TakeCell(content);
            if (cell == nullptr) return;
            cells_[index] = cell;
        }
        PlaceCell(cell, index, layout);
        cell->SetActive(true);
        // A reused cell still shows its former item, so a fresh one must be filled even when the
        // others are left alone. Plain scrolling thus calls the fill only for items entering the
        // view.
        if ((fresh || refillAll) && fill_) fill_(cell, index);
    }
    MarkDirty();
}

void ListView::Awake() {
    if (ScrollRect* scroll = Scroll()) {
        // The scroll rect is remembered so that OnDestroy removes the listener from the same one.
        // The listener captures this and must not outlive the list.
        listenedScroll_ = scroll;
        scrollListener_ = scroll->onValueChanged.AddListener([this](Vec2) { UpdateCells(false); });
    } else {
        Log("list view " + GetNode()->Path() + ": no ScrollRect on its node");
    }
    Relayout();
}

void ListView::OnDestroy() {
    if (ScrollRect* scroll = listenedScroll_.Get())
        scroll->onValueChanged.RemoveListener(scrollListener_);
}

void ListView::LateUpdate() {
    // Content moved by something other than the scroll rect (a tween), or the view resized.
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return;
    if (content->Size().x != lastWidth_) {
        Relayout();
        UpdateCells(false);
    } else if (scroll->ScrollOffset().y != lastScroll_) {
        // lastScroll_ starts at -1, so an untouched list at offset 0 still gets its first cells
        // here.
        UpdateCells(false);
    }
}

void ListView::DeclareFields(FieldVisitor& f) {
    f.Field("columns", layout_.columns);
    f.Field("cellSize", layout_.cellSize);
    f.Field("spacing", layout_.spacing);
    f.Field("paddingTop", layout_.paddingTop);
    f.Field("paddingBottom", layout_.paddingBottom);
    f.Field("paddingLeft", layout_.paddingLeft);
    f.Field("centerColumns", centerColumns_);
    f.Field("cellTemplate", cellTemplate_);
    // Outside data: a template's nonsense must not make rows of no height or negative gaps.
    layout_.columns = std::clamp(layout_.columns, 1, 64);
    // A width of 0 is kept because Effective reads it as full width, while the height is raised to
    // at least 1.
    layout_.cellSize = {std::max(0.0f, layout_.cellSize.x), std::max(1.0f, layout_.cellSize.y)};
    layout_.spacing = {std::max(0.0f, layout_.spacing.x), std::max(0.0f, layout_.spacing.y)};
}

}  // namespace platform
