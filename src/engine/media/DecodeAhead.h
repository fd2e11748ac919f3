#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace overture::engine {

/// Runs a decoder on a thread of its own, a few items ahead of whoever takes them. Any thread may take.
/// Destroying it stops the decoder at its next item.
template <class Item>
class DecodeAhead {
public:
    /// Hands over an item, waiting for room. The decoder returns when this answers false.
    using Deliver = std::function<bool(Item)>;

    DecodeAhead(std::size_t depth, std::function<void(const Deliver&)> decode)
        : depth_(depth), thread_([this, decode = std::move(decode)](const std::stop_token& stop) {
              std::exception_ptr failure;
              try {
                  decode([&](Item item) { return Push(std::move(item), stop); });
              } catch (...) {
                  failure = std::current_exception();
              }
              const std::scoped_lock lock(mutex_);
              failure_ = std::move(failure);
              ended_ = true;
          }) {}

    /// The next item, if it is ready. Never waits for the decoder.
    std::optional<Item> TryTake() {
        const std::scoped_lock lock(mutex_);
        if (items_.empty()) return std::nullopt;
        std::optional<Item> item = std::move(items_.front());
        items_.pop_front();
        hasRoom_.notify_one();
        return item;
    }

    /// Whether the decoder has ended, one way or the other, and all its items are taken.
    bool IsExhausted() const {
        const std::scoped_lock lock(mutex_);
        return ended_ && items_.empty();
    }

    /// What the decoder threw, or null.
    std::exception_ptr Failure() const {
        const std::scoped_lock lock(mutex_);
        return failure_;
    }

private:
    bool Push(Item item, const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        hasRoom_.wait(lock, stop, [this] { return items_.size() < depth_; });
        if (stop.stop_requested()) return false;
        items_.push_back(std::move(item));
        return true;
    }

    const std::size_t depth_;
    mutable std::mutex mutex_;
    std::condition_variable_any hasRoom_;
    std::deque<Item> items_;
    std::exception_ptr failure_;
    bool ended_ = false;
    std::jthread thread_;  // Last, so that it ends before what it uses.
};

}  // namespace overture::engine
