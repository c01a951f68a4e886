// A recycling list (one column) or grid (several) inside a ScrollRect on the same node: only
// the cells of the rows in view exist as active nodes; a cell that scrolls out is parked and
// reused for the next item that scrolls in, filled through the fill callback. It reports the
// item at the middle of the view and scrolls so a given row starts at a given distance below
// the view's top.
//
//   list->SetCellFactory([](Node* parent) { return BuildSkinCell(parent); });
//   list->SetItems(skins, [](Node* cell, const SkinInfo& skin, int) { FillSkinCell(cell, skin); });
//   grid->ScrollToRow(row, grid->ViewHeight() / 10);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RecyclingLayout.h"

namespace platform {

class ScrollRect;

class ListView : public Component {
  public:
    using CellFactory = std::function<Node*(Node* content)>;
    using FillCallback = std::function<void(Node* cell, int index)>;

    // Makes a new cell under `content` (it is positioned and sized by the view). Without a
    // factory, cells are instances of the template named by the "cellTemplate" field.
    void SetCellFactory(CellFactory factory) {
        factory_ = std::move(factory);
        failed_ = false;
    }
    void SetFillCallback(FillCallback fill);
    void SetItemCount(int count);
    int ItemCount() const { return layout_.itemCount; }

    template <class T>
    void SetItems(std::vector<T> items, std::function<void(Node*, const T&, int)> fill) {
        auto shared = std::make_shared<std::vector<T>>(std::move(items));
        SetFillCallback([shared, fill = std::move(fill)](Node* cell, int index) {
            fill(cell, (*shared)[static_cast<size_t>(index)], index);
        });
        SetItemCount(static_cast<int>(shared->size()));
    }

    // Fills every visible cell again (the items changed but not their number).
    void RefreshCells();

    int Columns() const { return layout_.columns; }
    void SetColumns(int columns);
    void SetCellSize(Vec2 size);
    void SetSpacing(Vec2 spacing);
    void SetPadding(float top, float bottom, float left);
    RecyclingLayout Layout() const { return Effective(); }

    ItemRange VisibleItems() const;
    // The cell showing item `index`, or null when that item is not in view.
    Node* CellForItem(int index) const;
    int ActiveCellCount() const { return static_cast<int>(cells_.size()); }
    int CreatedCellCount() const { return createdCells_; }
    int MiddleItemIndex() const;
    void ScrollToRow(int row, float offsetFromTop);
    void ScrollToItem(int index, float offsetFromTop) {
        ScrollToRow(index / std::max(1, layout_.columns), offsetFromTop);
    }
    float ViewHeight() const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnRectTransformChanged() override { Relayout(); }
    void DeclareFields(FieldVisitor& f) override;

  private:
    ScrollRect* Scroll() const;
    void Relayout();
    void UpdateCells(bool refillAll);
    Node* TakeCell(Node* content);
    void PlaceCell(Node* cell, int index, const RecyclingLayout& layout) const;
    // The layout with a cell width of 0 resolved to the view's width (a one-column list) and
    // centred columns resolved to a left padding.
    RecyclingLayout Effective() const;

    RecyclingLayout layout_;
    bool centerColumns_ = true;
    std::string cellTemplate_;
    CellFactory factory_;
    FillCallback fill_;
    std::map<int, Ref<Node>> cells_;  // item index -> its cell
    std::vector<Ref<Node>> parked_;
    int createdCells_ = 0;
    bool failed_ = false;
    int scrollListener_ = 0;
    Ref<ScrollRect> listenedScroll_;
    float lastScroll_ = -1;
    float lastWidth_ = -1;
};

// A ListView with several columns; the same component under a name that says what it is.
class GridView : public ListView {
  public:
    GridView() { SetColumns(4); }
};

}  // namespace platform
