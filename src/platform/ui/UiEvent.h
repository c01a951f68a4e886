// A widget's event: listeners called in the order they were added. A listener is removed by
// the id AddListener returned, or, when it was added as an object's member function, by naming
// that object and function again, which removes exactly that listener and no other. Invoke
// walks a snapshot, so a listener may add or remove listeners (itself included) while the
// event runs; one removed during the walk is not called after.
//
//   int id = button->onClick.AddListener([this] { Close(); });
//   button->onClick.RemoveListener(id);
//   toggle->onValueChanged.AddListener(this, &SettingsDialog::OnSoundToggled);
//   toggle->onValueChanged.RemoveListener(this, &SettingsDialog::OnSoundToggled);
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
  public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        return Add(std::move(listener), Identity{});
    }
    template <class C>
    ListenerId AddListener(C* target, void (C::*method)(Args...)) {
        return Add([target, method](Args... args) { (target->*method)(args...); },
                   IdentityOf(target, method));
    }

    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        return RemoveWhere([id](const Entry& entry) { return entry.id == id; });
    }
    // Removes the most recently added listener that calls `method` on `target`.
    template <class C>
    bool RemoveListener(C* target, void (C::*method)(Args...)) {
        Identity identity = IdentityOf(target, method);
        return RemoveWhere([&identity](const Entry& entry) { return entry.identity == identity; });
    }
    void RemoveAllListeners() {
        for (auto& entry : entries_) entry->live = false;
        entries_.clear();
    }
    int ListenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->live) entry->call(args...);
        }
    }

  private:
    // The object and the bytes of the member-function pointer; all zero for a plain callable.
    struct Identity {
        const void* target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> call;
        Identity identity;
        bool live;
    };

    template <class C, class M>
    static Identity IdentityOf(C* target, M method) {
        static_assert(sizeof(M) <= sizeof(Identity::method));
        Identity identity;
        identity.target = target;
        std::memcpy(identity.method.data(), &method, sizeof(M));
        return identity;
    }
    ListenerId Add(std::function<void(Args...)> call, Identity identity) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(call), identity, true});
        entries_.push_back(entry);
        return entry->id;
    }
    template <class Match>
    bool RemoveWhere(Match match) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (match(**it)) {
                (*it)->live = false;
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace platform
