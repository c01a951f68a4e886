// A chain of listeners of one callback kind, stored type-erased so that a table can hold chains
// of different kinds and tell them apart at run time.
#pragma once

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/core/Delegate.h"
#include "foundation/core/TypeName.h"

namespace foundation {

class ListenerChainBase {
  public:
    virtual ~ListenerChainBase() = default;
    virtual std::type_index Kind() const = 0;
    // "CallBack<int, int, int>" style, with the prefix the owning bus uses for its kinds.
    virtual std::string KindName() const = 0;
    virtual bool Empty() const = 0;
};

template <typename... Args>
class ListenerChain final : public ListenerChainBase {
  public:
    using Listener = Delegate<Args...>;

    explicit ListenerChain(std::string kindPrefix) : kindPrefix_(std::move(kindPrefix)) {}

    static std::type_index KindOf() { return typeid(ListenerChain); }
    std::type_index Kind() const override { return KindOf(); }
    std::string KindName() const override { return CallbackKindName<Args...>(kindPrefix_); }
    bool Empty() const override { return listeners_.empty(); }

    void Add(const Listener& listener) { listeners_.push_back(listener); }

    // Removes the most recently added equal listener, as combining delegates does.
    void RemoveLast(const Listener& listener) {
        auto found = std::find(listeners_.rbegin(), listeners_.rend(), listener);
        if (found != listeners_.rend()) listeners_.erase(std::next(found).base());
    }

    // The chain as it is now; a broadcast calls this copy, so listeners added or removed while
    // it runs take effect from the next broadcast.
    std::vector<Listener> Snapshot() const { return listeners_; }

  private:
    std::string kindPrefix_;
    std::vector<Listener> listeners_;
};

}  // namespace foundation
