// Keeps the element's particle effects playing while the game is paused: they advance by the
// real time of each frame, not the game's. The emitters have a real-time clock of their own;
// this switches the element's emitters (and those below it) to it when the element awakes.
#pragma once

#include "platform/engine/Component.h"

namespace widgets {

class ParticalSystemIgnoreTimeScale : public platform::Component {
  public:
    void Awake() override;
};

}  // namespace widgets
