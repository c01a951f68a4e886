// Inside the engine only: how callbacks into game code are run.
#pragma once

#include <exception>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace platform::detail {

// Lifecycle and frame callbacks of game code never take the loop down: an exception is
// logged with where it happened and the frame goes on.
template <class Call>
inline void Guarded(const Component* component, const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        const Node* node = component->GetNode();
        Log(std::string("exception in ") + what + " of " +
            (component->TypeName().empty() ? std::string("component") : component->TypeName()) +
            " on " + (node != nullptr ? node->Path() : std::string("?")) + ": " + error.what());
    }
}

}  // namespace platform::detail
