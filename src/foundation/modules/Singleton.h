// A component class with one registered live instance, reached through Ins(). Creating a
// component registers it (replacing any earlier one); destroying it clears the registration
// only if it is still the registered one. The engine or the start-up scene creates these, so
// each test's fresh engine starts with fresh instances.
#pragma once

#include "platform/engine/Component.h"

namespace foundation {

template <typename T>
class Singleton : public platform::Component {
  public:
    // The registered instance is only ever a T: the constructor of T's base registers it.
    static T* Ins() { return static_cast<T*>(instance); }

    ~Singleton() override { Unregister(); }

  protected:
    Singleton() { instance = this; }

    // Subclasses that override OnDestroy call this first.
    void OnDestroy() override { Unregister(); }

  private:
    void Unregister() {
        if (instance == this) instance = nullptr;
    }

    // Kept as the base: while T is still being built or torn down, `this` is no T yet.
    static inline Singleton* instance = nullptr;
};

}  // namespace foundation
