// Crosses with the secondary press: a stroke made with the mouse's right button, or a touch
// held still on its cell for half a second before it moves, marks in X mode whatever the
// fill/X switch shows (the switch is left as it was), as desktop nonogram players expect.
//
// Attached before the play screen on its node, so that its verdict for a press is set before
// the screen's frame reads the pointer, even when press and release fall in one frame.
#pragma once

#include "platform/engine/Component.h"

namespace board {

class SecondaryStroke : public platform::Component {
  public:
    static constexpr double kLongPressSeconds = 0.5;

    void Update() override;

    // The stroke now held marks crosses.
    bool Crossing() const { return crossing_; }

  private:
    bool crossing_ = false;
    bool moved_ = false;    // the touch left its cell's centre before the long press
    double pressedAt_ = 0;  // real time of the touch's press
};

}  // namespace board
