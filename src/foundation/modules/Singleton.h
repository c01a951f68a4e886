// A component class with one registered live instance, reached through Ins(). Creating a
// component registers it in the live engine (replacing any earlier one); destroying it clears
// the registration only if it is still the registered one. The registration belongs to the
// engine, so Ins() is null while no engine runs and a new engine starts with none.
#pragma once

#include "foundation/modules/InstanceSlot.h"
#include "platform/engine/Component.h"

namespace foundation {

template <typename T>
class Singleton : public platform::Component {
  public:
    // The registered instance is only ever a T: the constructor of T's base registers it.
    static T* Ins() { return static_cast<T*>(Slot::Read()); }

    ~Singleton() override { registration_.Release(*this); }

  protected:
    Singleton() = default;

    // Subclasses that override OnDestroy call this first.
    void OnDestroy() override { registration_.Release(*this); }

  private:
    // Kept as the base: while T is still being built or torn down, `this` is no T yet.
    using Slot = InstanceSlot<Singleton>;
    typename Slot::Registration registration_{this};
};

}  // namespace foundation
