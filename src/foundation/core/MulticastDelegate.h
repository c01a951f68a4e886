// A combined callback: delegates called in the order they were added. Assigning replaces the
// chain, += appends, -= removes the most recently added equal delegate.
#pragma once

#include <algorithm>
#include <vector>

#include "foundation/core/Delegate.h"

namespace foundation {

template <typename... Args>
class MulticastDelegate {
  public:
    using Part = Delegate<Args...>;

    MulticastDelegate() = default;
    MulticastDelegate(const Part& part) {  // NOLINT: a single delegate reads as a chain of one
        if (part) parts_.push_back(part);
    }
    template <typename F>
    requires std::is_invocable_v<F, Args...> &&
        (!std::is_same_v<std::decay_t<F>, MulticastDelegate>)&&(
            !std::is_same_v<std::decay_t<F>, Part>)
            MulticastDelegate(F&& callable) {  // NOLINT: lambdas assign like delegates
        parts_.push_back(Part::FromCallable(std::forward<F>(callable)));
    }

    MulticastDelegate& operator+=(const Part& part) {
        if (part) parts_.push_back(part);
        return *this;
    }
    MulticastDelegate& operator-=(const Part& part) {
        auto last = std::find(parts_.rbegin(), parts_.rend(), part);
        if (last != parts_.rend()) parts_.erase(std::next(last).base());
        return *this;
    }

    explicit operator bool() const { return !parts_.empty(); }
    std::size_t Count() const { return parts_.size(); }

    // Calls a copy of the chain, so parts added or removed by a call apply next time.
    void operator()(Args... args) const {
        auto parts = parts_;
        for (const auto& part : parts) part(args...);
    }

  private:
    std::vector<Part> parts_;
};

}  // namespace foundation
