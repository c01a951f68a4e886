// State that belongs to the live engine rather than to the process: the storage behind the
// design's static fields and single instances. A new engine starts with none of it, and none
// of it is reachable while no engine runs.
//
//   struct Counters { int opened = 0; };
//   if (Counters* c = foundation::EngineState<Counters>::Get()) ++c->opened;
//   foundation::EngineState<Counters>::Require("Counters").opened = 0;   // raises without one
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"

namespace foundation {

template <class T>
struct EngineState {
    // The live engine's T, or null while no engine runs or before the engine made one.
    static T* Find() {
        platform::Engine* engine = platform::Engine::Current();
        return engine != nullptr ? engine->Instances().Find<T>() : nullptr;
    }
    // The live engine's T, made on first use; null while no engine runs.
    static T* Get() {
        platform::Engine* engine = platform::Engine::Current();
        return engine != nullptr ? &engine->Instances().Get<T>() : nullptr;
    }
    // The same where going on without one would be a mistake: raises std::logic_error
    // naming `who` while no engine runs.
    static T& Require(std::string_view who) {
        if (T* state = Get()) return *state;
        throw std::logic_error(std::string(who) + " needs a live engine");
    }
};

}  // namespace foundation
