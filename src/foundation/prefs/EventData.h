// An observable value: every assignment tells OnValueChange(old, new), also when the value did
// not change.
#pragma once

#include <utility>

#include "foundation/core/MulticastDelegate.h"

namespace foundation {

template <typename T>
class EventData {
  public:
    using ChangeCallback = MulticastDelegate<const T&, const T&>;

    EventData() = default;
    explicit EventData(T value) : _value(std::move(value)) {}
    virtual ~EventData() = default;

    const T& Value() const { return _value; }
    virtual void SetValue(T value) {
        T old = std::exchange(_value, std::move(value));
        if (OnValueChange) OnValueChange(old, _value);
    }

    ChangeCallback OnValueChange;

  protected:
    // Stores without telling anyone (loading a saved value).
    void SetValueQuietly(T value) { _value = std::move(value); }

    T _value{};
};

}  // namespace foundation
