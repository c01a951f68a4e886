// Window-system events to host events. Kept apart from the window so the mapping (pointer
// positions in output pixels on high-DPI screens, fingers and pinches, pause and resume, key
// names) is testable with synthetic SDL events.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/host/Host.h"

namespace platform {

struct WindowGeometry {
    int windowWidth = 1, windowHeight = 1;  // SDL window coordinates (points on high-DPI screens)
    int outputWidth = 1, outputHeight = 1;  // drawable pixels
};

// Fingers become pointers: the first finger down is pointer 0 (the primary pointer), the next
// ones the lowest free ids; a finger that lifts frees its id. While two or more fingers are down,
// the two with the lowest ids pinch. SDL also makes mouse events of fingers and, where asked,
// fingers of the mouse; those copies are dropped so nothing arrives twice.
class SdlEventTranslator {
  public:
    // The host event for `e`, if it has one. Resizes are reported by the window host itself,
    // which knows the new drawable size.
    std::optional<HostEvent> Translate(const SDL_Event& e, const WindowGeometry& geometry);
    // Events that follow the one just translated (the pinch a finger's move makes), in order;
    // the next Translate drops those not taken.
    std::optional<HostEvent> TakeFollowUp();

  private:
    std::optional<HostEvent> TranslateFinger(const SDL_TouchFingerEvent& finger,
                                             const WindowGeometry& geometry, Uint32 type);
    // The two pinching fingers' positions, when two are down.
    std::optional<std::pair<Vec2, Vec2>> PinchPair() const;
    void RestartPinch();

    struct Finger {
        int pointerId = 0;
        Vec2 pixel;
    };
    bool paused_ = false;
    std::map<SDL_FingerID, Finger> fingers_;
    float pinchDistance_ = 0;  // the pair's distance at the last pinch event; 0: no pinch
    std::vector<HostEvent> followUps_;
};

}  // namespace platform
