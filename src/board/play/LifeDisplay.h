// The three life symbols of the play screen. A life lost flies its heart away along a short
// curve while it fades; a life gained grows its heart back in.
//
//   lives.SetLifeShow(game.life, true);    // at once (true: no animation)
//   lives.SetLifeShow(game.life, false);   // animated
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/DrawList.h"

namespace platform {
class Graphic;
class Node;
}  // namespace platform

namespace board {

class LifeDisplay {
  public:
    // Seconds of the flight and of the growth.
    static constexpr double kAnimationSeconds = 1.0;
    // The flight's control point and end, from the heart's place, in world units (y up).
    static constexpr platform::Vec2 kControlOffset{0, 10};
    static constexpr platform::Vec2 kEndOffset{40, 10};
    static constexpr int kFlightSteps = 100;

    void SetHearts(std::vector<platform::Ref<platform::Node>> hearts);
    void SetLifeShow(int num, bool showAni);
    // Hearts shown: those at opacity above one half.
    int VisibleCount() const;

    // The point of the flight at parameter t (0..1), given its start, in canvas units.
    static platform::Vec2 FlightPoint(platform::Vec2 start, float t);

  private:
    platform::Graphic* GraphicOf(int k) const;
    void Fly(int k);
    void Grow(int k);

    std::vector<platform::Ref<platform::Node>> Hearts;
    std::vector<platform::Vec2> homes_;  // each heart's resting anchored position
};

}  // namespace board
