#include "board/play/input/BoardInputTarget.h"

#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/PointerDispatcher.h"

namespace board {

GameBoard* BoardTakingInput() {
    GameBoard* screen = GameBoard::Ins();
    if (screen == nullptr || !screen->HasGame() || screen->Finished() ||
        screen->CurrentBlockManager() == nullptr || !screen->GetNode()->ActiveInHierarchy()) {
        return nullptr;
    }
    const foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu != nullptr && !menu->IsInTopGroup(*screen->GetNode())) return nullptr;
    return screen;
}

BlockManager* BoardUnderPoint(GameBoard& screen, platform::Vec2 canvasPoint) {
    BlockManager* grid = screen.CurrentBlockManager();
    platform::Node* layout = screen.Layout();
    if (grid == nullptr || layout == nullptr) return nullptr;
    // The top-most target there: a dialog or a control over the board hides it, and the
    // mask leaves no target outside its window.
    const platform::Node* hit = screen.GetEngine().Pointers().Raycast(canvasPoint);
    return hit != nullptr && hit->IsChildOf(layout) ? grid : nullptr;
}

}  // namespace board
