// Weak handles to nodes and components. A Ref reads as empty once its target has been
// destroyed (at the end of the frame in which Destroy was called), so "if it still exists" is
// a plain test and nothing dangles:
//
//   platform::Ref<Image> icon = node->GetComponent<Image>();
//   ...
//   if (icon) icon->SetColor(...);      // false after the image's node was destroyed
#pragma once

#include <memory>

namespace platform {

// Base of Node and Component: carries the liveness flag that Ref handles watch.
class Object {
  public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *alive_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Shared with every Ref to this object; false once the object is gone.
    const std::shared_ptr<bool>& AliveFlag() const { return alive_; }

  private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* target) {        // NOLINT: a raw pointer converts to a handle implicitly
        if (target != nullptr) {
            target_ = target;
            alive_ = static_cast<const Object*>(target)->AliveFlag();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT: upcast like pointers do

    // The target, or null once it has been destroyed.
    T* Get() const {
        std::shared_ptr<bool> alive = alive_.lock();
        return alive && *alive ? target_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        target_ = nullptr;
        alive_.reset();
    }

    // Identity comparison; two empty handles are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<bool> alive_;
};

}  // namespace platform
