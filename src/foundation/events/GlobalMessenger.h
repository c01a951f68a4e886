// An instance facade over Messenger with untyped (std::any) arguments, for code that passes
// loosely typed payloads. The one instance belongs to the live engine, like the messenger's
// tables it forwards to.
#pragma once

#include <any>
#include <cstdint>

#include "foundation/events/Messenger.h"

namespace platform {
class InstanceRegistry;
}

namespace foundation {

using MsgCallback1 = Delegate<std::any>;
using MsgCallback2 = Delegate<std::any, std::any>;
using MsgCallback3 = Delegate<std::any, std::any, std::any>;

class GlobalMessenger {
  public:
    // Raises std::logic_error while no engine runs.
    static GlobalMessenger& Instance();

    void Broadcast(std::uint32_t eventType) { Messenger::Broadcast(eventType); }
    void Broadcast(std::uint32_t eventType, std::any a) { Messenger::Broadcast(eventType, a); }
    void Broadcast(std::uint32_t eventType, std::any a, std::any b) {
        Messenger::Broadcast(eventType, a, b);
    }
    void Broadcast(std::uint32_t eventType, std::any a, std::any b, std::any c) {
        Messenger::Broadcast(eventType, a, b, c);
    }

    void BroadcastAsync(std::uint32_t eventType) { Broadcast(eventType); }
    void BroadcastAsync(std::uint32_t eventType, std::any a) { Broadcast(eventType, a); }
    void BroadcastAsync(std::uint32_t eventType, std::any a, std::any b) {
        Broadcast(eventType, a, b);
    }
    void BroadcastAsync(std::uint32_t eventType, std::any a, std::any b, std::any c) {
        Broadcast(eventType, a, b, c);
    }

    void BroadcastSync(std::uint32_t eventType) { Messenger::BroadcastSync(eventType); }
    void BroadcastSync(std::uint32_t eventType, std::any a) {
        Messenger::BroadcastSync(eventType, a);
    }
    void BroadcastSync(std::uint32_t eventType, std::any a, std::any b) {
        Messenger::BroadcastSync(eventType, a, b);
    }
    void BroadcastSync(std::uint32_t eventType, std::any a, std::any b, std::any c) {
        Messenger::BroadcastSync(eventType, a, b, c);
    }

    void AddListener(std::uint32_t eventType, const Callback<>& callback) {
        Messenger::AddListener(eventType, callback);
    }
    // Each wraps the callback in a Messenger callback of the same arity that calls it when it
    // is set. The wrapper is returned so that the caller can remove it again.
    Callback<std::any> AddListener1(std::uint32_t eventType, const MsgCallback1& callback);
    Callback<std::any, std::any> AddListener2(std::uint32_t eventType,
                                              const MsgCallback2& callback);
    Callback<std::any, std::any, std::any> AddListener3(std::uint32_t eventType,
                                                        const MsgCallback3& callback);

  private:
    friend class platform::InstanceRegistry;
    GlobalMessenger() = default;
};

}  // namespace foundation
