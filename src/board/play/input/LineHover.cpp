#include "board/play/input/LineHover.h"

#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "board/play/input/BoardInputTarget.h"
#include "board/play/input/BoardKeyboard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"

namespace board {

void LineHover::Update() {
    GameBoard* screen = BoardTakingInput();
    BlockManager* grid = screen != nullptr ? screen->CurrentBlockManager() : nullptr;
    if (grid != hovered_.Get()) Clear();
    if (grid == nullptr) return;
    const platform::Input& in = GetEngine().GetInput();
    int row = -1;
    int column = -1;
    // A lifted finger hovers nothing; a finger held down is the stroke's own highlight. A mouse
    // that left the window hovers nothing either, wherever it was last seen.
    const platform::Vec2 pointer = in.PointerCanvasPosition();
    if (in.PointerInWindow() && !in.PointerIsTouch() &&
        BoardUnderPoint(*screen, pointer) != nullptr) {
        if (const Block* cell = grid->CellAtCanvasPoint(pointer)) {
            row = cell->i;
            column = cell->j;
        }
    } else if (const auto* keys = GetNode()->GetComponent<BoardKeyboard>();
               keys != nullptr && keys->CursorShown()) {
        row = keys->Cursor().x;
        column = keys->Cursor().y;
    }
    grid->SetLineHover(row, column);
    hovered_ = grid;
}

void LineHover::OnDisable() {
    Clear();
}

void LineHover::Clear() {
    if (BlockManager* grid = hovered_.Get()) grid->SetLineHover(-1, -1);
    hovered_ = nullptr;
}

}  // namespace board
