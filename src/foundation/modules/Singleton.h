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
    static T* Ins() { return instance; }

    ~Singleton() override { Unregister(); }

  protected:
    Singleton() { instance = static_cast<T*>(this); }

    // Subclasses that override OnDestroy call this first.
    void OnDestroy() override { Unregister(); }

  private:
    void Unregister() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

    static inline T* instance = nullptr;
};

}  // namespace foundation
