// The owner-type-independent side of the state machines: their names, the run-time state type
// that Start/ChangeState take, and the abstract base every Fsm<T> derives from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "foundation/core/TypeName.h"
#include "foundation/fsm/BrambleException.h"

namespace foundation {

template <typename T>
class FsmState;

namespace Utility::Text {
// The owner type's full name when `name` is empty, otherwise "{type}.{name}".
std::string GetFullName(const std::type_info* type, std::string_view name);
template <typename T>
std::string GetFullName(std::string_view name) {
    return GetFullName(&typeid(T), name);
}
}  // namespace Utility::Text

// A state type named at run time. `owner` is the owner type of the FsmState<owner> the type
// derives from, or null when it is no state type at all; it lets a machine tell "not a state
// of mine" from "a state I do not hold".
struct StateType {
    const std::type_info* type = nullptr;
    const std::type_info* owner = nullptr;

    template <typename S>
    static StateType Of() {
        StateType result;
        result.type = &typeid(S);
        if constexpr (requires { typename S::OwnerType; }) {
            if constexpr (std::is_base_of_v<FsmState<typename S::OwnerType>, S>) {
                result.owner = &typeid(typename S::OwnerType);
            }
        }
        return result;
    }

    std::string FullName() const { return type != nullptr ? TypeFullName(*type) : ""; }
};

class FsmBase {
  public:
    explicit FsmBase(std::string name) : name_(std::move(name)) {}
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    // Never null: a machine made without a name has the empty text.
    const std::string& Name() const { return name_; }
    std::string FullName() const { return Utility::Text::GetFullName(&OwnerType(), name_); }

    virtual const std::type_info& OwnerType() const = 0;
    virtual int FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    // The current state's type full name; none while no state is current.
    virtual std::optional<std::string> CurrentStateName() const = 0;
    virtual float CurrentStateTime() const = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;

  private:
    std::string name_;
};

}  // namespace foundation
