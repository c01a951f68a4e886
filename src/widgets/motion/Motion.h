// What the idle motions share: the frame time on the clock they run on, and keeping the
// desktop loop drawing while something moves.
#pragma once

namespace platform {
class Component;
}

namespace widgets::motion {

// This frame's seconds on the game's clock (`scaled`) or the real one. Asking keeps the loop
// drawing at full rate, since the caller moves its element by it, unless that clock stands
// still.
float FrameSeconds(const platform::Component& component, bool scaled);

// `degrees` turned by `by`, kept within one turn so hours of spinning lose no precision.
float Turned(float degrees, float by);

}  // namespace widgets::motion
