// Window-system events to host events. Kept apart from the window so the mapping (pointer
// positions in output pixels on high-DPI screens, pause and resume, key names) is testable
// with synthetic SDL events.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/host/Host.h"

namespace platform {

struct WindowGeometry {
    int windowWidth = 1, windowHeight = 1;  // SDL window coordinates (points on high-DPI screens)
    int outputWidth = 1, outputHeight = 1;  // drawable pixels
};

class SdlEventTranslator {
  public:
    // The host event for `e`, if it has one. Resizes are reported by the window host itself,
    // which knows the new drawable size.
    std::optional<HostEvent> Translate(const SDL_Event& e, const WindowGeometry& geometry);

  private:
    bool paused_ = false;
};

}  // namespace platform
