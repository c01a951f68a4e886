// The stroke's selection and search, the hit test and the hover highlight of a board.
#include <algorithm>
#include <cmath>

#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/grid/BoardLabels.h"
#include "board/grid/GridLook.h"
#include "board/grid/WorldSpace.h"
#include "platform/engine/Node.h"

namespace board {

namespace {

bool Contains(const std::vector<Block*>& list, const Block* block) {
    return std::find(list.begin(), list.end(), block) != list.end();
}

}  // namespace

// A cell that CellAt does not find gives the zero vector, which is also a possible real position,
// so SearchBlock checks its indices before it compares against the result.
platform::Vec3 BlockManager::GetBlockPosition(int row, int column) const {
    const Block* block = CellAt(row, column);
    return block != nullptr ? CanvasToWorld(block->GetNode()->CanvasCenter()) : platform::Vec3{};
}

// Empties the lists without touching the cells' highlights. To let the highlights go as well,
// FadeSelection has to run first, while the list still names the cells.
void BlockManager::ClearSelectList() {
    cur_select_block.clear();
    cur_select_block_valid.clear();
}

// Adds or removes one cell and starts a fade only when its membership changes, so SearchBlock can
// call this for a whole line every frame. The second list holds those selected cells that were
// Empty when added, in the same order; Release marks from it.
void BlockManager::SetCurSelectBlock(Block* _block, bool is_add) {
    if (_block == nullptr) return;
    const bool selected = Contains(cur_select_block, _block);
    if (is_add) {
        // A cell already in the stroke is already fading to the highlight: starting the same
        // fade again every frame would only restart it.
        if (selected) return;
        _block->FadeHighlight(Look().color_selected, Block::kHighlightFadeSeconds);
        cur_select_block.push_back(_block);
        if (_block->m_type == model::BlockType::Empty &&
            !Contains(cur_select_block_valid, _block)) {
            cur_select_block_valid.push_back(_block);
        }
        return;
    }
    // A cell outside the stroke is at rest or already fading back to it.
    if (!selected) return;
    _block->FadeHighlight(Look().color_transparent, Block::kHighlightFadeSeconds);
    std::erase(cur_select_block, _block);
    if (_block->m_type == model::BlockType::Empty) std::erase(cur_select_block_valid, _block);
}

// Walks from the pressed cell to the border, including the cells beyond the pointer: those get
// false, which deselects them when the pointer moves back. With centres at x 0, 8 and 16 and the
// pointer at 10 going Right, the first two are selected and the third is dropped. Walking outwards
// keeps the lists in stroke order.
void BlockManager::SearchBlock(model::Coords down_block_v2, platform::Vec3 cur_mouse_v3,
                               MainDirType dirType) {
    const int n = GetLength();
    const int r = down_block_v2.x;
    const int c = down_block_v2.y;
    if (r < 0 || c < 0 || r >= n || c >= n) return;
    const platform::Vec3 p = cur_mouse_v3;
    switch (dirType) {
        case MainDirType::Right:
            for (int k = c; k < n; ++k) {
                SetCurSelectBlock(CellAt(r, k), GetBlockPosition(r, k).x < p.x);
            }
            break;
        case MainDirType::Left:
            for (int k = c; k >= 0; --k) {
                SetCurSelectBlock(CellAt(r, k), p.x < GetBlockPosition(r, k).x);
            }
            break;
        case MainDirType::Up:
            for (int k = r; k >= 0; --k) {
                SetCurSelectBlock(CellAt(k, c), GetBlockPosition(k, c).y < p.y);
            }
            break;
        case MainDirType::Down:
            for (int k = r; k < n; ++k) {
                SetCurSelectBlock(CellAt(k, c), p.y < GetBlockPosition(k, c).y);
            }
            break;
        case MainDirType::None:
            break;
    }
}

// Leaves both lists as they are, since Release still reads the valid cells after this call.
void BlockManager::FadeSelection() {
    for (Block* block : cur_select_block) {
        block->FadeHighlight(Look().color_transparent, Block::kHighlightFadeSeconds);
    }
}

Block* BlockManager::CellAtCanvasPoint(platform::Vec2 canvasPoint) const {
    const platform::Node* grid = GetNode()->Child(0);
    const int n = GetLength();
    if (grid == nullptr || n == 0) return nullptr;
    const platform::Rect rect = grid->LocalRect();
    const platform::Vec2 local = grid->CanvasToLocal(canvasPoint);
    // The rect is split into n equal columns: with x from -400, width 800 and n = 10, a local x of
    // -130 gives 3.375, so column 3.
    const float column = (local.x - rect.x) / rect.w * static_cast<float>(n);
    const float row = (local.y - rect.y) / rect.h * static_cast<float>(n);
    if (column < 0 || row < 0) return nullptr;
    return CellAt(static_cast<int>(std::floor(row)), static_cast<int>(std::floor(column)));
}

// A negative row or column means that no line is hovered. Moving from (2, 3) to (2, 4) keeps row 2
// tinted and returns column 3 to rest, except for its cell in row 2.
void BlockManager::SetLineHover(int row, int column) {
    const int oldRow = hoverRow_;
    const int oldColumn = hoverColumn_;
    if (row == oldRow && column == oldColumn) return;
    // Stored before the loops because RefreshFace compares against these fields; with the old
    // values the previous lines would keep their tint.
    hoverRow_ = row;
    hoverColumn_ = column;
    const int n = GetLength();
    for (int k = 0; k < n; ++k) {
        for (int line : {oldRow, row}) {
            if (line >= 0 && line < n) RefreshFace(line, k);
        }
        for (int line : {oldColumn, column}) {
            if (line >= 0 && line < n) RefreshFace(k, line);
        }
    }
    for (int line : {oldRow, row}) {
        if (line >= 0) ApplyLabelColor(true, line);
    }
    for (int line : {oldColumn, column}) {
        if (line >= 0) ApplyLabelColor(false, line);
    }
}

void BlockManager::RefreshFace(int row, int column) {
    Block* block = CellAt(row, column);
    if (block == nullptr) return;
    const bool hovered = row == hoverRow_ || column == hoverColumn_;
    // Mixed from the resting colour, not the current one, so repeated refreshes do not deepen the
    // tint, and the cell where both lines cross gets it once.
    block->SetFaceRestColor(hovered ? Mixed(faceRestColor_, Look().color_selected, kHoverTintAmount)
                                    : faceRestColor_);
}

}  // namespace board
