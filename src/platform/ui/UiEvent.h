// A widget's event: listeners added and removed by the id AddListener returns, called in the
// order they were added. Invoke walks a snapshot, so a listener may add or remove listeners
// (itself included) while the event runs; one removed during the walk is not called after.
//
//   int id = button->onClick.AddListener([this] { Close(); });
//   button->onClick.RemoveListener(id);
#pragma once

#include <algorithm>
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
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(listener), true});
        entries_.push_back(entry);
        return entry->id;
    }
    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [id](const auto& entry) { return entry->id == id; });
        if (found == entries_.end()) return false;
        (*found)->live = false;
        entries_.erase(found);
        return true;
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
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> call;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace platform
