// What lives exactly as long as one engine beside its node tree: the registered single
// instances of the layers above and the state their static accessors read, one object per
// type, made on first use. The engine empties it after its scene is torn down, newest first, so
// a second engine in the same process starts from nothing.
//
//   struct Counters { int opened = 0; };
//   ++engine.Instances().Get<Counters>().opened;
//   const Counters* seen = engine.Instances().Find<Counters>();   // null until first made
//
// Main thread only, like the node tree.
#pragma once

#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace platform {

class InstanceRegistry {
  public:
    InstanceRegistry() = default;
    ~InstanceRegistry() { Clear(); }
    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;

    // The object of type T, or null when none was made.
    template <class T>
    T* Find() const {
        for (const Entry& entry : entries_) {
            if (entry.type == typeid(T)) return static_cast<T*>(entry.object);
        }
        return nullptr;
    }

    // The object of type T, default-made on first use (a type with a private constructor
    // befriends InstanceRegistry).
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        T* made = new T();
        entries_.push_back(
            {std::type_index(typeid(T)), made, [](void* p) { delete static_cast<T*>(p); }});
        return *made;
    }

    // Destroys every object, newest first. One being destroyed is still found by its type, so
    // its destructor may reach itself through the accessor it is known by; one made during
    // the teardown is destroyed with the rest.
    void Clear() {
        while (!entries_.empty()) {
            const std::size_t last = entries_.size() - 1;
            const Entry dying = entries_[last];
            dying.destroy(dying.object);
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(last));
        }
    }

  private:
    struct Entry {
        std::type_index type;
        void* object;
        void (*destroy)(void*);
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
