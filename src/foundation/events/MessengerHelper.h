// The messenger's per-frame driver: a scene node "[MessengerHelper]" whose component delivers
// the queue every frame and forgets the non-permanent listeners when it is disabled (the scene
// that holds it goes away).
#pragma once

#include "platform/engine/Component.h"

namespace foundation {

class MessengerHelper : public platform::Component {
  public:
    static constexpr const char* kNodeName = "[MessengerHelper]";

    // Creates the driver in the live engine's scene when there is none; nothing without an
    // engine (the queue then waits for an explicit Messenger::Update).
    static void EnsureCreated();

    void Update() override;
    void OnDisable() override;
    void CleanMessenger();
};

}  // namespace foundation
