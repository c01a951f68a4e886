/*
 * Reaches the messenger that belongs to the live engine and adds listeners taking one to three
 * std::any arguments. Each variant wraps the callback in a delegate, registers it and hands it
 * back.
 */
#include "foundation/events/GlobalMessenger.h"

#include "foundation/modules/EngineState.h"

namespace foundation {

GlobalMessenger& GlobalMessenger::Instance() {
    return EngineState<GlobalMessenger>::Require("GlobalMessenger");
}

Callback<std::any> GlobalMessenger::AddListener1(std::uint32_t eventType,
                                                 const MsgCallback1& callback) {
    // A delegate made from a callable equals only its own copies, so wrapping the same callback
    // again would not match; removal needs the wrapper returned here.
    auto wrapper = Callback<std::any>::FromCallable([callback](std::any a) {
        if (callback) callback(std::move(a));
    });
    Messenger::AddListener(eventType, wrapper);
    return wrapper;
}

Callback<std::any, std::any> GlobalMessenger::AddListener2(std::uint32_t eventType,
                                                           const MsgCallback2& callback) {
    auto wrapper = Callback<std::any, std::any>::FromCallable([callback](std::any a, std::any b) {
        if (callback) callback(std::move(a), std::move(b));
    });
    Messenger::AddListener(eventType, wrapper);
    return wrapper;
}

Callback<std::any, std::any, std::any> GlobalMessenger::AddListener3(std::uint32_t eventType,
                                                                     const MsgCallback3& callback) {
    auto wrapper = Callback<std::any, std::any, std::any>::FromCallable(
        [callback](std::any a, std::any b, std::any c) {
            // An empty callback is still registered, but its wrapper then does nothing when
            // called.
            if (callback) callback(std::move(a), std::move(b), std::move(c));
        });
    Messenger::AddListener(eventType, wrapper);
    return wrapper;
}

}  // namespace foundation
