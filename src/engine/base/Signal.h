#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace overture::engine {

/// Names one handler of one signal. The default value names none.
enum class Connection : std::uint64_t {};

/// A list of handlers, called in the order in which they were connected. One thread only.
///
/// A handler may connect, disconnect, and even destroy the signal. One that was connected during an `Emit`
/// waits for the next; one that was disconnected is not called any more.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    Connection Connect(Handler handler) { return Add(std::nullopt, std::move(handler)); }
    /// The handler is called only as long as `owner` lives, so it may capture a pointer to it.
    Connection Connect(Ref<Object> owner, Handler handler) { return Add(owner, std::move(handler)); }

    void Disconnect(Connection connection) {
        if (!slots_) return;
        for (const auto& slot : *slots_) slot->connected &= slot->id != connection;
        slots_ = LiveSlots();
    }

    void DisconnectAll() {
        if (!slots_) return;
        for (const auto& slot : *slots_) slot->connected = false;
        slots_.reset();
    }

    bool IsEmpty() const { return !slots_ || slots_->empty(); }

    /// A handler that throws ends the call, and its exception reaches the caller.
    void Emit(Args... args) const {
        const auto slots = slots_;
        if (!slots) return;
        for (const auto& slot : *slots) {
            if (slot->IsLive()) slot->handler(args...);
        }
    }

private:
    struct Slot {
        Connection id;
        std::optional<Ref<Object>> owner;
        Handler handler;
        bool connected = true;

        bool IsLive() const { return connected && (!owner || *owner); }
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    Connection Add(std::optional<Ref<Object>> owner, Handler handler) {
        const Connection id{++connectionCount_};
        auto slots = LiveSlots();
        slots->push_back(std::make_shared<Slot>(Slot{id, std::move(owner), std::move(handler)}));
        slots_ = std::move(slots);
        return id;
    }

    std::shared_ptr<Slots> LiveSlots() const {
        auto live = std::make_shared<Slots>(slots_ ? *slots_ : Slots{});
        std::erase_if(*live, [](const auto& slot) { return !slot->IsLive(); });
        return live;
    }

    // Replaced, never changed, so that `Emit` holds on to its list without allocating.
    std::shared_ptr<const Slots> slots_;
    std::uint64_t connectionCount_ = 0;
};

}  // namespace overture::engine

namespace overture {
using engine::Connection, engine::Signal;
}
