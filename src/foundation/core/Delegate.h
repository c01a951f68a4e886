// A callback with identity: it binds a member function to an object (or names a free function,
// or owns a callable) and compares equal to another delegate exactly when both would call the
// same function on the same object. Listener chains rely on that equality so that removing a
// listener removes that one and no other, which std::function cannot offer.
//
// Bound to a node or component, a delegate watches its target's liveness: once the target is
// destroyed, calling the delegate does nothing, so a screen destroyed without removing its
// listeners is never called into.
#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Ref.h"

namespace foundation {

template <typename... Args>
class Delegate {
  public:
    Delegate() = default;

    template <typename C>
    Delegate(C* target, void (C::*method)(Args...)) : target_(target) {
        StoreMethod(method);
        invoker_ = &InvokeMember<C, void (C::*)(Args...)>;
        WatchLiveness(target);
    }

    template <typename C>
    Delegate(const C* target, void (C::*method)(Args...) const) : target_(target) {
        StoreMethod(method);
        invoker_ = &InvokeConstMember<C, void (C::*)(Args...) const>;
        WatchLiveness(target);
    }

    explicit Delegate(void (*function)(Args...)) {
        StoreMethod(function);
        invoker_ = &InvokeFunction;
    }

    // A delegate that owns `callable`. It equals only itself and its copies, so keep the
    // returned value to remove it later.
    template <typename F>
    static Delegate FromCallable(F&& callable) {
        using Stored = std::decay_t<F>;
        Delegate d;
        auto owned = std::make_shared<Stored>(std::forward<F>(callable));
        d.target_ = owned.get();
        d.owner_ = std::move(owned);
        d.invoker_ = &InvokeCallable<Stored>;
        return d;
    }

    void operator()(Args... args) const {
        if (invoker_ == nullptr || !TargetAlive()) return;
        invoker_(*this, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return invoker_ != nullptr; }

    // False once a watched target (a node or component) has been destroyed.
    bool TargetAlive() const {
        if (!watched_) return true;
        auto alive = alive_.lock();
        return alive && *alive;
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.target_ == b.target_ && a.invoker_ == b.invoker_ &&
               std::memcmp(a.method_, b.method_, sizeof(a.method_)) == 0;
    }

    // The object the delegate calls into, or null for a free function.
    const void* Target() const { return target_; }

  private:
    using Invoker = void (*)(const Delegate&, Args...);
    struct Probe {
        virtual ~Probe() = default;
    };
    // Large enough for a pointer to a member function on every ABI we build for.
    static constexpr std::size_t kMethodBytes = sizeof(void(Probe::*)()) + sizeof(void*);

    template <typename C>
    void WatchLiveness(const C* target) {
        if constexpr (std::is_base_of_v<platform::Object, C>) {
            if (target != nullptr) {
                alive_ = static_cast<const platform::Object*>(target)->AliveFlag();
                watched_ = true;
            }
        }
    }

    template <typename M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= kMethodBytes, "member function pointer too large");
        std::memcpy(method_, &method, sizeof(M));
    }
    template <typename M>
    M LoadMethod() const {
        M method;
        std::memcpy(&method, method_, sizeof(M));
        return method;
    }

    template <typename C, typename M>
    static void InvokeMember(const Delegate& d, Args... args) {
        C* object = static_cast<C*>(const_cast<void*>(d.target_));
        (object->*d.template LoadMethod<M>())(std::forward<Args>(args)...);
    }
    template <typename C, typename M>
    static void InvokeConstMember(const Delegate& d, Args... args) {
        const C* object = static_cast<const C*>(d.target_);
        (object->*d.template LoadMethod<M>())(std::forward<Args>(args)...);
    }
    static void InvokeFunction(const Delegate& d, Args... args) {
        d.template LoadMethod<void (*)(Args...)>()(std::forward<Args>(args)...);
    }
    template <typename F>
    static void InvokeCallable(const Delegate& d, Args... args) {
        (*static_cast<F*>(const_cast<void*>(d.target_)))(std::forward<Args>(args)...);
    }

    const void* target_ = nullptr;
    Invoker invoker_ = nullptr;
    alignas(void*) unsigned char method_[kMethodBytes] = {};
    std::shared_ptr<void> owner_;
    std::weak_ptr<bool> alive_;
    bool watched_ = false;
};

}  // namespace foundation
