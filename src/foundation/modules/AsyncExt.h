// Walks a list one item at a time where each item finishes in its own time: block(item, next)
// is called for each item in order and calls next() when it is done; cb() runs after the last.
// An item that never calls next stops the walk; a block that calls next at once nests the rest
// of the walk inside its own call.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace foundation {

template <typename T>
class AsyncLoop {
  public:
    using Block = std::function<void(const T&, std::function<void()>)>;

    AsyncLoop(std::vector<T> items, Block block, std::function<void()> cb)
        : items_(std::move(items)), block_(std::move(block)), cb_(std::move(cb)) {}

    // Advances the iterator: calls the block on the next item, or cb when none is left.
    static void Step(const std::shared_ptr<AsyncLoop>& loop) {
        if (loop->ite >= loop->items_.size()) {
            if (loop->cb_) loop->cb_();
            return;
        }
        const T& current = loop->items_[loop->ite++];
        // `next` keeps the walk alive while an item is still working; calling it twice would
        // skip an item, so later calls are ignored.
        auto called = std::make_shared<bool>(false);
        loop->block_(current, [loop, called] {
            if (*called) return;
            *called = true;
            Step(loop);
        });
    }

    std::size_t ite = 0;

  private:
    std::vector<T> items_;
    Block block_;
    std::function<void()> cb_;
};

struct AsyncExt {
    template <typename T>
    static void ForEachAsync(std::vector<T> list,
                             std::function<void(const T&, std::function<void()>)> block,
                             std::function<void()> cb) {
        auto loop =
            std::make_shared<AsyncLoop<T>>(std::move(list), std::move(block), std::move(cb));
        AsyncLoop<T>::Step(loop);
    }
};

}  // namespace foundation
