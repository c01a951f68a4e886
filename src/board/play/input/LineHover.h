// The hover highlight: while the mouse is over the board, the row and the column under it are
// faintly tinted with their clues, so the eye finds the clue of the line being worked on. With
// the pointer elsewhere the keyboard cursor's lines are tinted instead, once it is shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace board {

class BlockManager;

class LineHover : public platform::Component {
  public:
    void Update() override;
    void OnDisable() override;

  private:
    void Clear();

    platform::Ref<BlockManager> hovered_;  // the board last tinted
};

}  // namespace board
