// The finishing effects of a board: a finished line's marks and flash, the board fade at a
// win, and the quick finish.
#include <algorithm>

#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/grid/GridLook.h"
#include "board/grid/WorldSpace.h"
#include "foundation/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTweens.h"

namespace board {

namespace {

platform::Color Scaled(platform::Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

}  // namespace

// `j` is the column the flash starts from, and `data` says for each column whether the cell is
// filled in the solution.
void BlockManager::Finish_One_Row(int rowIndex, int j, const std::vector<bool>& data) {
    FinishLine(rowIndex, j, data, true);
}

void BlockManager::Finish_One_Column(int columnIndex, int rowIndex, const std::vector<bool>& data) {
    FinishLine(columnIndex, rowIndex, data, false);
}

// Writes the solution into the line, then starts the flash at cell `start`. Marks stop at the
// shorter of board and data, while the flash covers the whole side: with n = 10 and 8 values, 8
// cells are marked and 10 flash.
void BlockManager::FinishLine(int index, int start, const std::vector<bool>& data, bool row) {
    const int n = GetLength();
    if (index < 0 || index >= n) {
        foundation::Log("BlockManager " + GetNode()->Name() + ": no line " + std::to_string(index) +
                        " to finish");
        return;
    }
    const int count = std::min(n, static_cast<int>(data.size()));
    for (int k = 0; k < count; ++k) {
        Block* block = row ? CellAt(index, k) : CellAt(k, index);
        if (block == nullptr) continue;
        // The overlay must go before the mark is taken, because a marked cell ignores
        // ChangeXorTip.
        block->ChangeXorTip(false, false);
        block->TakeMark(data[k] ? model::BlockType::Black : model::BlockType::X);
    }
    DoFinishAnim(index, start, n, row);
}

// `data` is a number of cells here, and `posIndex` is the place along the line where the flash
// begins. Each face gets its own sequence, delayed by its distance from that cell, so the green
// spreads from there in both directions.
void BlockManager::DoFinishAnim(int index, int posIndex, int data, bool row) {
    const int count = std::min(GetLength(), data);
    const platform::Vec3 origin =
        row ? GetBlockPosition(index, posIndex) : GetBlockPosition(posIndex, index);
    const platform::Color flash = Scaled(Look().color_mainGreen, kFlashFactor);
    platform::TweenManager& tweens = GetEngine().Tweens();
    for (int k = 0; k < count; ++k) {
        Block* block = row ? CellAt(index, k) : CellAt(k, index);
        if (block == nullptr || !block->UpperImg) continue;
        platform::Graphic* face = block->UpperImg.Get();
        // At 0.005 s per world unit, a cell 20 units away waits 0.1 s; its two colour steps of 0.2
        // s then end 0.5 s after the call.
        const double wait =
            WorldDistance(origin, GetBlockPosition(row ? index : k, row ? k : index)) *
            kFlashDelayPerUnit;
        // The colour at rest rather than the colour now: a cell still flashing from its other
        // line would otherwise keep the green.
        const platform::Color rest = block->FaceRestColor();
        auto timeline = tweens.NewSequence();
        timeline->SetTarget(face);
        timeline->AppendInterval(wait)
            ->Append(platform::DOColor(face, flash, kFlashStepSeconds))
            ->Append(platform::DOColor(face, rest, kFlashStepSeconds))
            ->AppendCallback([cell = platform::Ref<Block>(block)] {
                // The rest colour is read again at the end, since a hover may have changed it
                // after `rest` was captured.
                if (cell && cell->UpperImg) cell->UpperImg->SetColor(cell->FaceRestColor());
            });
    }
}

// Removes clues, background and frames at once, then fades the cells in a wave from the top-left
// corner. The positions come from each cell's i and j, so SetBlocks must have run before.
void BlockManager::OnGameFinish(std::function<void()> _action) {
    if (V_num_tran) V_num_tran->SetActive(false);
    if (H_num_tran) H_num_tran->SetActive(false);
    if (BlockBg) BlockBg->SetEnabled(false);
    for (const platform::Ref<platform::Node>& group : _Transformses) {
        if (!group) continue;
        // The group's own frame, or the frame drawn over its cells.
        for (platform::Node* holder : {group.Get(), group->Find("Frame")}) {
            if (holder == nullptr) continue;
            for (platform::Graphic* image : holder->GetComponents<platform::Graphic>()) {
                image->SetEnabled(false);
            }
        }
    }
    platform::TweenManager& tweens = GetEngine().Tweens();
    const platform::Vec3 origin = GetBlockPosition(0, 0);
    for (Block* block : _blocks_one_dimensional) {
        // At 0.01 s per unit, a cell 30 units from the corner starts its fade after 0.3 s.
        const double wait =
            WorldDistance(origin, GetBlockPosition(block->i, block->j)) * kFadeDelayPerUnit;
        tweens.DelayedCall(wait, [cell = platform::Ref<Block>(block)] {
            if (cell) cell->FadeHide();
        });
    }
    if (_action) {
        platform::Ref<BlockManager> self = this;
        // The hand-over runs on its own 1 s timer and does not wait for the fades. It is dropped
        // if the board no longer exists by then.
        tweens.DelayedCall(kHandOverSeconds, [self, action = std::move(_action)] {
            if (self) action();
        });
    }
}

void BlockManager::QuickFinishGame(const QuickFinishAction& _action) {
    const int n = GetLength();
    for (int r = 0; r < n - 1; ++r) {
        for (int c = 0; c < n - 1; ++c) {
            Block* block = CellAt(r, c);
            if (block == nullptr) continue;
            block->ChangeXorTip(false, false);
            const model::BlockType mark =
                block->isBlack ? model::BlockType::Black : model::BlockType::X;
            // The callback runs before TakeMark, so it still finds the cell's previous own mark in
            // `m_type`.
            if (_action) _action(r, c, mark, block->isBlack);
            block->TakeMark(mark);
        }
    }
}

}  // namespace board
