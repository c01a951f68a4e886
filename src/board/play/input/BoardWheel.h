// The mouse wheel over the board: over a zoomed board it scrolls the view (the wheel
// vertically, Shift + wheel or a sideways wheel horizontally) through the screen's two scroll
// bars, so the pinned clue panels follow; Ctrl + wheel zooms one step a notch.
#pragma once

#include "platform/engine/Component.h"

namespace board {

class BoardWheel : public platform::Component {
  public:
    // Scroll bar value per notch: a 20-cell board crosses its zoomed view in about ten notches.
    static constexpr float kValuePerNotch = 0.1f;

    void OnScroll(platform::PointerEventData& e) override;
};

}  // namespace board
