#include "board/play/input/BoardInputTarget.h"

#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/PointerDispatcher.h"

namespace board {

namespace {

bool Contains(const platform::Rect& r, platform::Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

// Within the window of the nearest node above that clips its children (the board area's mask).
bool InsideClipWindow(const platform::Node& node, platform::Vec2 canvasPoint) {
    for (const platform::Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
        for (const auto& component : n->Components()) {
            if (component->ClipsChildren()) return Contains(n->CanvasBounds(), canvasPoint);
        }
    }
    return true;
}

}  // namespace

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
    if (hit != nullptr) return hit->IsChildOf(layout) ? grid : nullptr;
    // Nothing to hit: the thin lines between cells, or outside the mask's window.
    if (!InsideClipWindow(*layout, canvasPoint)) return nullptr;
    return grid->CellAtCanvasPoint(canvasPoint) != nullptr ? grid : nullptr;
}

}  // namespace board
