// Idle drifting, on the game's clock:
//
// - Move: `speed` canvas units a second along the element's own (turned) axes. The design's
//   default moves along the depth axis, which a flat screen does not have, so it stands still
//   until a template gives a speed.
// - AutoTranslate: picks its direction when it starts and then moves `speed` units a second
//   along it in canvas axes. With `isRange` the direction is a random point between `rangeMin`
//   and `rangeMax` (each axis drawn on its own), turned around unless `isLess`; otherwise it is
//   `direction`. A direction of length 0 becomes a random one, every angle as likely.
//
//   {"type": "Move", "speed": [0, -30]}
//   {"type": "AutoTranslate", "rangeMin": [-1, 1], "rangeMax": [1, 1], "speed": 12}
#pragma once

#include "platform/engine/Component.h"

namespace widgets {

class Move : public platform::Component {
  public:
    platform::Vec2 speed{0, 0};

    void Update() override;
    void DeclareFields(platform::FieldVisitor& f) override;
};

class AutoTranslate : public platform::Component {
  public:
    bool isRange = true;
    bool isLess = false;
    platform::Vec2 rangeMin{0, 0};
    platform::Vec2 rangeMax{0, 0};
    platform::Vec2 direction{0, 0};
    float speed = 5;

    // The unit direction chosen when the element started.
    platform::Vec2 Heading() const { return heading_; }

    void Start() override;
    void Update() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::Vec2 heading_{0, 0};
};

}  // namespace widgets
