/*
 * Drives HTTP transfers on one thread of its own, through a libcurl multi handle. Other threads
 * only leave requests and cancellations in a locked inbox and wake the loop; while it runs, the
 * loop alone touches `running_` and `spareHandles_`, so those need no lock. A turn takes over the
 * inbox, lets libcurl work, ends what is done or stalled, and sleeps until something happens or
 * the next stall deadline comes.
 */
#include "engine/net/TransferThread.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include "engine/base/Error.h"

namespace overture::engine {
namespace {

/// Without this the pool shrinks with the count of running transfers, and a lull closes its connections.
constexpr long kIdleConnections = 32;

/// Writing to a connection that the peer has closed must be an error, not the end of the process.
void BlockBrokenPipeSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    // The mask belongs to the calling thread, so this must run on the transfer thread itself.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

TransferThread::TransferThread() {
    // The static makes the global setup run once per process, and later instances see the same
    // result.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised == CURLE_OK) multi_.reset(curl_multi_init());
    if (!multi_) throw IoError("cannot start the HTTP client");
    curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, kIdleConnections);
    // Started last, because `Run` uses the other members at once.
    thread_ = std::thread([this] { Run(); });
}

TransferThread::~TransferThread() {
    stopping_ = true;
    curl_multi_wakeup(multi_.get());
    // The members may go only after the loop has ended. `multi_` is declared first and so
    // destroyed last, after the transfers that have joined it.
    thread_.join();
}

void TransferThread::Add(TransferId id, HttpRequest request, std::shared_ptr<TransferSink> sink) {
    const std::lock_guard lock(inboxMutex_);
    inbox_.added.try_emplace(id, std::move(request), std::move(sink));
    // A wakeup that comes while the loop is not polling makes its next poll return at once, so the
    // request does not wait for a timeout.
    curl_multi_wakeup(multi_.get());
}

void TransferThread::Cancel(TransferId id) {
    const std::lock_guard lock(inboxMutex_);
    inbox_.cancelled.push_back(id);
    curl_multi_wakeup(multi_.get());
}

void TransferThread::Run() {
    BlockBrokenPipeSignal();
    while (!stopping_) {
        ReadInbox();
        // Taken before the reading, so that one slow sink cannot make the other transfers look stalled.
        const Transfer::Time now = std::chrono::steady_clock::now();
        int stillRunning = 0;
        curl_multi_perform(multi_.get(), &stillRunning);
        // Before the stall check, so that a transfer that has just ended reports its own result
        // even if its deadline has passed.
        FinishEnded();
        FinishStalled(now);
        WaitForActivity();
    }
}

void TransferThread::ReadInbox() {
    std::unique_lock lock(inboxMutex_);
    // The whole inbox is taken under the lock and worked through without it, so a sink called
    // below may itself add or cancel.
    Inbox inbox = std::exchange(inbox_, {});
    lock.unlock();

    while (!inbox.added.empty()) {
        // A `Transfer` can be neither copied nor moved, so its map node changes hands and its
        // address stays the same.
        auto entry = inbox.added.extract(inbox.added.begin());
        try {
            entry.mapped().Begin(multi_.get(), TakeHandle());
        } catch (const Error& error) {
            entry.mapped().Finish({TransferEnd::Broken, error.Message()});
            continue;
        }
        running_.insert(std::move(entry));
    }
    // Cancellations come after the additions, so a request added and cancelled within one turn is
    // found here. An id that has already ended yields an empty node and is passed over.
    for (const TransferId id : inbox.cancelled) {
        if (auto entry = running_.extract(id)) {
            entry.mapped().Finish({TransferEnd::Cancelled, "cancelled"});
            Retire(entry.mapped());
        }
    }
}

void TransferThread::FinishEnded() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
        const auto ended = std::ranges::find_if(
            running_, [&](const auto& entry) { return entry.second.Owns(message->easy_handle); });
        auto entry = running_.extract(ended);
        entry.mapped().Finish(message->data.result);
        Retire(entry.mapped());
    }
}

void TransferThread::FinishStalled(Transfer::Time now) {
    for (auto next = running_.begin(); next != running_.end();) {
        // Steps on before the extraction, which invalidates the iterator to the extracted entry
        // alone.
        const auto entry = next++;
        if (entry->second.StallDeadline() > now) continue;
        auto stalled = running_.extract(entry);
        stalled.mapped().FinishStalled();
        Retire(stalled.mapped());
    }
}

CurlEasy TransferThread::TakeHandle() {
    if (spareHandles_.empty()) return Transfer::NewHandle();
    CurlEasy handle = std::move(spareHandles_.back());
    spareHandles_.pop_back();
    return handle;
}

void TransferThread::Retire(Transfer& transfer) {
    if (CurlEasy handle = transfer.TakeHandle()) spareHandles_.push_back(std::move(handle));
}

void TransferThread::WaitForActivity() {
    const Transfer::Time now = std::chrono::steady_clock::now();
    Transfer::Time until = now + std::chrono::hours(1);
    for (const auto& [id, transfer] : running_) until = std::min(until, transfer.StallDeadline());
    // Rounded up, because a deadline 0.4 ms away would otherwise give a wait of 0 and a busy loop;
    // 2.3 ms becomes 3. A deadline already past gives 0, not a negative wait, which libcurl would
    // refuse.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(until, now) - now);
    curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(wait.count()), nullptr);
}

}  // namespace overture::engine
