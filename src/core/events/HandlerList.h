#pragma once

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <vector>

namespace overture {

/// Handlers in the order of their registration. Any thread.
///
/// A change builds a new sequence and swaps it in, so a raise goes on with the one that it began with.
template <class Handler>
class HandlerList {
public:
    using Sequence = std::vector<Handler>;

    /// Null until a handler has been added.
    std::shared_ptr<const Sequence> Snapshot() const { return sequence_.load(); }

    void Add(const Handler& handler) {
        Change([&](Sequence& sequence) { sequence.push_back(handler); });
    }

    /// Removes the last handler that equals this one, if there is any.
    void Remove(const Handler& handler) {
        Change([&](Sequence& sequence) {
            const auto last = std::find(sequence.rbegin(), sequence.rend(), handler);
            if (last != sequence.rend()) sequence.erase(std::prev(last.base()));
        });
    }

private:
    void Change(const auto& edit) {
        std::shared_ptr<const Sequence> seen = Snapshot();
        std::shared_ptr<Sequence> changed;
        do {
            changed = std::make_shared<Sequence>(seen ? *seen : Sequence());
            edit(*changed);
        } while (!sequence_.compare_exchange_weak(seen, changed));
    }

    std::atomic<std::shared_ptr<const Sequence>> sequence_;
};

}  // namespace overture
