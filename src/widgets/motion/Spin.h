// Idle turning about the view axis (degrees, clockwise on screen):
//
// - AutoRotate: `speed` degrees a second of game time, clockwise unless `clockwise` is off;
//   with `randomDir` the direction is drawn once, each way with probability 1/2.
// - Rotate: `eulerAngle` degrees a second, on game time while `timeScale` is set, else on real
//   time (a spinner that keeps turning while the game is paused).
//
//   {"type": "AutoRotate", "speed": 20, "randomDir": true}
//   {"type": "Rotate", "eulerAngle": 90, "timeScale": false}
#pragma once

#include "platform/engine/Component.h"

namespace widgets {

class AutoRotate : public platform::Component {
  public:
    bool clockwise = true;
    bool randomDir = false;
    float speed = 5;

    // +1 clockwise, -1 the other way; chosen when the element starts.
    float Direction() const { return direction_; }

    void Start() override;
    void Update() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    float direction_ = 1;
};

class Rotate : public platform::Component {
  public:
    float eulerAngle = 0;
    bool timeScale = true;

    void Update() override;
    void DeclareFields(platform::FieldVisitor& f) override;
};

}  // namespace widgets
