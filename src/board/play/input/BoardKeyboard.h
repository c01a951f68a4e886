// Keyboard play on the board: the arrow keys move a cursor cell (an accent ring); Space or
// Enter presses and releases on it in the current mode; arrows with Shift held extend a stroke
// from the cell where Shift-moving began, and letting go of Shift ends it; X switches fill/X,
// H the hint switch, + and - zoom. Every stroke goes through the play screen's press, stroke
// and release, so the keys mark, cost lives and finish lines exactly as the pointer does.
#pragma once

#include "model/GameType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Input;
class Node;
}  // namespace platform

namespace board {

class BlockManager;
class GameBoard;

class BoardKeyboard : public platform::Component {
  public:
    // Canvas units of the ring, inside the cell so that neighbouring cells never cover it.
    static constexpr float kRingWidth = 5;
    static constexpr float kRingInset = 1;

    void Update() override;

    bool CursorShown() const { return shown_; }
    model::Coords Cursor() const { return cursor_; }
    bool Extending() const { return extending_; }

  private:
    void Move(GameBoard& screen, BlockManager& grid, int rows, int columns, bool extend);
    void PressAndRelease(GameBoard& screen, BlockManager& grid);
    // On a zoomed board the view follows a cursor that left it.
    void ScrollIntoView(GameBoard& screen, BlockManager& grid);
    void ShowRing(BlockManager& grid);
    void HideRing();

    model::Coords cursor_{};
    bool shown_ = false;
    bool extending_ = false;  // a stroke of ours is held
    model::Coords strokeStart_{};
    const BlockManager* grid_ = nullptr;  // the board the cursor was placed on
    platform::Ref<platform::Node> ring_;
};

}  // namespace board
