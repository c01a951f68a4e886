// Size and pulsing:
//
// - AutoScale: when the element starts, its size is multiplied once by a random factor
//   between minScale and maxScale, so a field of the same decoration does not look stamped.
// - AutoScale2: each time the element is shown, after `delaytime` seconds, its scale grows by
//   `speed` a second; at the top `h` it either vanishes and grows again from nothing (`ismin`)
//   or turns round to shrink, waits a second and flips over by 180 degrees in half a second;
//   at the bottom `l` it grows again. Game time throughout; it stops while the element is
//   hidden.
//
//   {"type": "AutoScale", "minScale": 0.8, "maxScale": 1.2}
//   {"type": "AutoScale2", "speed": 0.2, "h": 1.1, "l": 0.9, "delaytime": 0.5}
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace widgets {

class AutoScale : public platform::Component {
  public:
    float maxScale = 1.2f;
    float minScale = 0.8f;

    void Start() override;
    void DeclareFields(platform::FieldVisitor& f) override;
};

class AutoScale2 : public platform::Component {
  public:
    static constexpr double kPauseSeconds = 1.0;
    static constexpr double kFlipSeconds = 0.5;

    float speed = 0.2f;
    float h = 1.1f;  // the top
    float l = 0.9f;  // the bottom
    float delaytime = 0;
    bool ismin = false;

    void OnEnable() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::Routine Pulse();
};

}  // namespace widgets
