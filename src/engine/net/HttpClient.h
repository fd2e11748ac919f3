#pragma once

#include <cstdint>
#include <memory>

#include "engine/net/HttpMessage.h"

namespace overture::engine {

/// Receives one transfer as it arrives. Every call comes on the transfer thread, which all transfers share:
/// writing and hashing are fine there, waiting is not.
///
/// Throwing from `OnHead` or `OnBody` aborts the transfer, which ends as `Refused` with that message.
class TransferSink {
public:
    virtual ~TransferSink() = default;

    /// Once, before the body, whatever the status. Not at all when the transfer fails before its body.
    virtual void OnHead(const HttpHead& head) = 0;
    /// The bytes are good only during the call.
    virtual void OnBody(ByteView piece) = 0;
    /// The last call, and never made inside `Start` or `Cancel`. A transfer started from here begins at once,
    /// on the connection that has just come free.
    virtual void OnEnd(const TransferOutcome& outcome) = 0;
};

/// Names one transfer. The default value names none.
enum class TransferId : std::uint64_t {};

/// Streams HTTP transfers on one thread, which starts with the first of them. Any thread may call.
///
/// Connections are reused, certificates verified, and redirects followed to http and https only. For a body
/// that may as well be kept in memory, see `WebRequest`.
class HttpClient {
public:
    /// Keeps the sink until the transfer has ended. Every failure, a bad address too, comes through `OnEnd`.
    static TransferId Start(HttpRequest request, std::shared_ptr<TransferSink> sink);
    /// Ends the transfer shortly, unless it has ended by then. Pieces may still arrive in between.
    static void Cancel(TransferId transfer);

    /// For the application, on the main thread. `Close` ends the thread and releases the sinks in flight
    /// without calling them again; until the next `Open`, it is the same for every transfer that is started.
    static void Open();
    static void Close();
};

}  // namespace overture::engine
