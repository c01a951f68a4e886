// The one registered live instance of a kind in an engine, behind the design's `Ins`: the
// singletons, the screen stacks and the screens that keep an instance while shown. Registering
// replaces any earlier instance; releasing clears the slot only while it still names the
// instance being released.
#pragma once

#include "foundation/modules/EngineState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace foundation {

template <class Kind>
class InstanceSlot {
  public:
    // The live engine's registered instance, or null.
    static Kind* Read() {
        const InstanceSlot* slot = EngineState<InstanceSlot>::Find();
        return slot != nullptr ? slot->instance_ : nullptr;
    }
    static void Register(Kind* instance, platform::Engine& engine) {
        engine.Instances().Get<InstanceSlot>().instance_ = instance;
    }
    static void Release(Kind* instance, platform::Engine& engine) {
        InstanceSlot* slot = engine.Instances().Find<InstanceSlot>();
        if (slot != nullptr && slot->instance_ == instance) slot->instance_ = nullptr;
    }

    // Held by a component that registers itself when it is made (in the live engine; nothing
    // without one). Release clears it in the engine of the component's node, which outlives
    // the component; an unattached component reaches its engine only while that one is still
    // the live one.
    class Registration {
      public:
        explicit Registration(Kind* instance)
            : instance_(instance), engine_(platform::Engine::Current()) {
            if (engine_ != nullptr) Register(instance_, *engine_);
        }
        void Release(const platform::Component& owner) {
            platform::Engine* engine = nullptr;
            if (owner.GetNode() != nullptr) {
                engine = &owner.GetEngine();
            } else if (engine_ == platform::Engine::Current()) {
                engine = engine_;
            }
            if (engine != nullptr) InstanceSlot::Release(instance_, *engine);
        }

      private:
        Kind* instance_;
        platform::Engine* engine_;
    };

  private:
    Kind* instance_ = nullptr;
};

}  // namespace foundation
