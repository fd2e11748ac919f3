#include "engine/net/HttpClient.h"

#include <mutex>

#include "engine/net/TransferThread.h"

namespace overture::engine {
namespace {

struct ClientState {
    std::mutex mutex;
    std::unique_ptr<TransferThread> thread;
    std::uint64_t transferCount = 0;
    bool closed = false;

    ~ClientState() { Close(); }

    void Close() {
        // Ended outside the lock, because a sink may be calling `Start` at this moment.
        std::unique_ptr<TransferThread> ending;
        const std::lock_guard lock(mutex);
        closed = true;
        ending = std::move(thread);
    }
};

ClientState& State() {
    static ClientState state;
    return state;
}

}  // namespace

TransferId HttpClient::Start(HttpRequest request, std::shared_ptr<TransferSink> sink) {
    ClientState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.closed) return {};
    if (!state.thread) state.thread = std::make_unique<TransferThread>();
    const TransferId id{++state.transferCount};
    state.thread->Add(id, std::move(request), std::move(sink));
    return id;
}

void HttpClient::Cancel(TransferId transfer) {
    ClientState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.thread) state.thread->Cancel(transfer);
}

void HttpClient::Open() {
    const std::lock_guard lock(State().mutex);
    State().closed = false;
}

void HttpClient::Close() {
    State().Close();
}

}  // namespace overture::engine
