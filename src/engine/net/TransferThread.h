#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/Transfer.h"

namespace overture::engine {

/// The thread that drives every transfer. Private to this folder; any thread may add and cancel.
class TransferThread {
public:
    TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;
    /// Drops the transfers in flight without telling their sinks.
    ~TransferThread();

    void Add(TransferId id, HttpRequest request, std::shared_ptr<TransferSink> sink);
    void Cancel(TransferId id);

private:
    using Transfers = std::map<TransferId, Transfer>;

    /// What other threads have asked for since the last turn of the loop.
    struct Inbox {
        Transfers added;
        std::vector<TransferId> cancelled;
    };

    void Run();
    void ReadInbox();
    void FinishEnded();
    void FinishStalled(Transfer::Time now);
    void WaitForActivity();
    /// An easy handle for the next transfer: one that an ended transfer handed back, which keeps the memory
    /// it has, or a new one.
    CurlEasy TakeHandle();
    /// Keeps the handle of a transfer that has ended.
    void Retire(Transfer& transfer);

    CurlMulti multi_;
    Transfers running_;
    std::vector<CurlEasy> spareHandles_;
    std::mutex inboxMutex_;
    Inbox inbox_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace overture::engine
