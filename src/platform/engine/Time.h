// The engine's clocks, read through engine.GetTime(). Scaled time stands still while the time
// scale is 0 (a full-screen advert); real ("unscaled") time always runs. On the headless
// backend a virtual clock advances exactly one frame (1/60 s by default) per RunFrame.
//
//   float dt = GetEngine().GetTime().deltaTime;          // scaled seconds this frame
//   float realDt = GetEngine().GetTime().unscaledDeltaTime;
//   engine.GetTime().timeScale = 0;                       // pause game time
#pragma once

#include <cstdint>

namespace platform {

struct Time {
    double time = 0;          // scaled seconds since start (at the start of this frame)
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    // 0.02 s of scaled time per FixedUpdate; inside FixedUpdate deltaTime reads the step.
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;                  // scaled time of the last fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  // longer real frames are clamped (a debugger stop)
    int64_t frameCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace platform
