/*
 * Gives the moving widgets their time step and a bounded angle.
 */
#include "widgets/motion/Motion.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace widgets::motion {

float FrameSeconds(const platform::Component& component, bool scaled) {
    platform::Engine& engine = component.GetEngine();
    const platform::Time& time = engine.GetTime();
    const float seconds = scaled ? time.deltaTime : time.unscaledDeltaTime;
    // The real clock runs on through a pause, so only callers on game time let the loop rest at
    // time scale 0.
    if (!scaled || time.timeScale > 0) engine.KeepAwake(0.1);
    return seconds;
}

float Turned(float degrees, float by) {
    // The sign is kept: 350 turned by 20 gives 10, and -350 turned by -20 gives -10.
    return std::fmod(degrees + by, 360.0f);
}

}  // namespace widgets::motion
