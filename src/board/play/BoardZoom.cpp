#include "board/play/BoardZoom.h"

#include "platform/engine/Node.h"
#include "platform/ui/Scrollbar.h"

namespace board {

namespace {

using Tables = BoardSizeTables;

// Board-area positions have y up; anchored positions have canvas y down.
platform::Vec2 ToAnchored(platform::Vec2 areaPos) {
    return {areaPos.x, -areaPos.y};
}

int Index(BoardSize size) {
    return static_cast<int>(size);
}

// The grid of a layout is its own rect: 800 x 800 around its local origin.
constexpr float kGridHalf = 400;
constexpr float kPanelRest = 100;

// Moves `node` so that the point at `pivotShare` of its rect (0..1 each way, canvas y down)
// lands on `target` in its parent's space.
void MoveRectPoint(platform::Node* node, platform::Vec2 pivotShare, platform::Vec2 target) {
    const platform::Vec2 size = node->Size();
    const platform::Vec2 pivot = node->Pivot();
    const platform::Vec2 scale = node->LocalScale();
    const platform::Vec2 at = node->LocalPosition();
    const platform::Vec2 current{at.x + (pivotShare.x - pivot.x) * size.x * scale.x,
                                 at.y + (pivotShare.y - pivot.y) * size.y * scale.y};
    const platform::Vec2 anchored = node->AnchoredPosition();
    node->SetAnchoredPosition(
        {anchored.x + target.x - current.x, anchored.y + target.y - current.y});
}

}  // namespace

void BoardZoom::SetBoard(platform::Node* layout, platform::Node* left, platform::Node* top) {
    layout_ = layout;
    left_ = left;
    top_ = top;
}

void BoardZoom::HideAllBlocks(const std::vector<platform::Ref<platform::Node>>& boards) {
    for (const auto& board : boards) {
        if (!board) continue;
        board->SetActive(false);
        board->SetLocalScale({1, 1});
        board->SetAnchoredPosition(ToAnchored(Tables::BoardSize_Pos[0]));
    }
}

void BoardZoom::PlaceLeftPanel(platform::Node* left, platform::Vec2 areaPos) {
    if (left == nullptr) return;
    // Its right edge at grid-left + (x + 100), its middle at -y.
    MoveRectPoint(left, {1.0f, 0.5f}, {-kGridHalf + areaPos.x + kPanelRest, -areaPos.y});
}

void BoardZoom::PlaceTopPanel(platform::Node* top, platform::Vec2 areaPos) {
    if (top == nullptr) return;
    // Its bottom edge at grid-top - (y - 100), its middle at x.
    MoveRectPoint(top, {0.5f, 1.0f}, {areaPos.x, -kGridHalf - (areaPos.y - kPanelRest)});
}

void BoardZoom::OnZoomInClick() {
    ShowAllScrollBar();
    if (_cut_boardSize == BoardSize::Normal) {
        StepTo(BoardSize::X1);
    } else if (_cut_boardSize == BoardSize::X1) {
        StepTo(BoardSize::X2);
    }
}

void BoardZoom::OnZoomOutClick() {
    if (_cut_boardSize == BoardSize::X2) {
        StepTo(BoardSize::X1);
    } else if (_cut_boardSize == BoardSize::X1) {
        _cut_boardSize = BoardSize::Normal;
        ZoomOut(Tables::Scale[0], Tables::BoardSize_Pos[0]);
        HideAllScrollBar();
        ResetScrollBars();
        PlaceTopPanel(top_.Get(), Tables::kTopPanelNormal);
        PlaceLeftPanel(left_.Get(), Tables::kLeftPanelNormal);
        ShowMask(-1);
        ShowSigns(parts_.Signs, false);
        ShowSigns(parts_.Signs2, false);
        ShowSigns(parts_.Signs3, false);
    }
}

// Both zoomed steps read the same: the size first, so the scroll resets reach the handlers
// with it; the panels placed after the resets, which move them.
void BoardZoom::StepTo(BoardSize size) {
    const bool in = Index(size) > Index(_cut_boardSize);
    _cut_boardSize = size;
    const int k = Index(size);
    if (in) {
        ZoomIn(Tables::Scale[k], Tables::BoardSize_Pos[k]);
    } else {
        ZoomOut(Tables::Scale[k], Tables::BoardSize_Pos[k]);
    }
    value_ = Tables::Value[k];
    ResetScrollBars();
    PlaceTopPanel(top_.Get(), Tables::kTopPanelZoomed);
    PlaceLeftPanel(left_.Get(), Tables::kLeftPanelZoomed);
    ShowMask(Tables::MaskIndex[k]);
    ShowSigns(parts_.Signs, true);
    // A bar already at 0 tells no one, so the scroll markers are brought up to date here.
    ShowSigns(parts_.Signs2, H_value_ <= 0.5f);
    ShowSigns(parts_.Signs3, V_value_ <= 0.5f);
}

void BoardZoom::ZoomIn(float size, platform::Vec2 tarPos) {
    SetLayout(size, tarPos);
}
void BoardZoom::ZoomOut(float size, platform::Vec2 tarPos) {
    SetLayout(size, tarPos);
}

void BoardZoom::SetLayout(float scale, platform::Vec2 areaPos) {
    if (!layout_) return;
    layout_->SetLocalScale({scale, scale});
    layout_->SetAnchoredPosition(ToAnchored(areaPos));
}

void BoardZoom::ResetScrollBars() {
    // Set through the bars so that their handlers run, as a player's drag would; a bar that
    // already reads 0 is brought there by hand.
    for (auto* bar : {parts_._Scrollbar_H.Get(), parts_._Scrollbar_V.Get()}) {
        if (bar != nullptr) bar->SetValue(0);
    }
    if (H_value_ != 0) OnScrollChange_H(0);
    if (V_value_ != 0) OnScrollChange_V(0);
}

void BoardZoom::OnScrollChange_H(float h) {
    if (_cut_boardSize == BoardSize::Normal || !layout_) {
        H_value_ = h;
        return;
    }
    const platform::Vec2 border = Tables::BoardSize_border_x[Index(_cut_boardSize)];
    const platform::Vec2 at = layout_->AnchoredPosition();
    layout_->SetAnchoredPosition({border.x - (border.x - border.y) * h, at.y});
    if (left_) {
        const platform::Vec2 p = left_->AnchoredPosition();
        left_->SetAnchoredPosition({p.x + (h - H_value_) * Tables::kPanelScrollSpan / value_, p.y});
        left_->SetSiblingIndex(2);
    }
    H_value_ = h;
    ShowSigns(parts_.Signs2, h <= 0.5f);
}

void BoardZoom::OnScrollChange_V(float v) {
    if (_cut_boardSize == BoardSize::Normal || !layout_) {
        V_value_ = v;
        return;
    }
    const platform::Vec2 border = Tables::BoardSize_border_y[Index(_cut_boardSize)];
    const platform::Vec2 at = layout_->AnchoredPosition();
    layout_->SetAnchoredPosition({at.x, -(border.x - (border.x - border.y) * v)});
    if (top_) {
        // Board-area y up by (V_value - v) * 380 / value is canvas y down by the opposite.
        const platform::Vec2 p = top_->AnchoredPosition();
        top_->SetAnchoredPosition({p.x, p.y - (V_value_ - v) * Tables::kPanelScrollSpan / value_});
        top_->SetSiblingIndex(2);
    }
    V_value_ = v;
    ShowSigns(parts_.Signs3, v <= 0.5f);
}

void BoardZoom::ShowAllScrollBar() {
    for (const auto& bar : parts_.ScrollBar) {
        if (bar) bar->SetActive(true);
    }
}

void BoardZoom::HideAllScrollBar() {
    for (const auto& bar : parts_.ScrollBar) {
        if (bar) bar->SetActive(false);
    }
}

void BoardZoom::ShowMask(int i) {
    for (std::size_t k = 0; k < parts_.Mask.size(); ++k) {
        if (parts_.Mask[k]) parts_.Mask[k]->SetActive(static_cast<int>(k) == i);
    }
}

void BoardZoom::ShowSigns(const platform::Ref<platform::Node>& set, bool show) {
    if (!set) return;
    for (const auto& marker : set->Children()) marker->SetActive(show);
}

}  // namespace board
