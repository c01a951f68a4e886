// Inside the engine only: how callbacks into game code are run.
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/errors/CaughtErrors.h"

namespace platform::detail {

// An exception from game code, caught at the frame boundary: logged, and recorded so that a
// strict build fails the test or scripted run that let it through (CaughtErrors.h).
inline void ReportCaught(std::string where, std::string what) {
    CaughtError error{std::move(where), std::move(what)};
    Log(error.Text());
    RecordCaughtError(std::move(error));
}

// Lifecycle and frame callbacks of game code never take the loop down: an exception is
// reported with where it happened and the frame goes on.
template <class Call>
inline void Guarded(const Component* component, const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        const Node* node = component->GetNode();
        ReportCaught(
            std::string(what) + " of " +
                (component->TypeName().empty() ? std::string("component") : component->TypeName()) +
                " on " + (node != nullptr ? node->Path() : std::string("?")),
            error.what());
    }
}

// The same for callbacks that belong to no component (hooks, posted tasks, listeners, pointer
// handlers, tweens). `where` is text, or a callable that makes it: some run every frame, and
// their place is only worth naming once something was thrown.
template <class Where, class Call>
inline void Guarded(Where&& where, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        if constexpr (std::is_invocable_v<Where>) {
            ReportCaught(where(), error.what());
        } else {
            ReportCaught(std::string(where), error.what());
        }
    }
}

}  // namespace platform::detail
