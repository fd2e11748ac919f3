/*
 * Runs HttpClient transfers against a local test server and checks what their sinks are told. A
 * RecordingSink gathers the head and the body and fulfils a promise at the end, on which Wait
 * blocks the test. Tests hook into the transfer through two callbacks, one after each piece and
 * one at the end.
 */
#include <atomic>
#include <future>

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "support/TestGame.h"
#include "support/TestServer.h"

namespace overture::engine {
namespace {

// OnEnd runs off the main thread. The promise orders the writes to head and body before the test's
// reads, so read these only after Wait.
struct RecordingSink : TransferSink {
    HttpHead head;
    std::string body;
    std::function<void()> afterPiece = [] {};
    std::function<void()> atEnd = [] {};
    std::promise<TransferOutcome> ended;

    void OnHead(const HttpHead& arrived) override { head = arrived; }
    void OnBody(ByteView piece) override {
        body += AsText(piece);
        afterPiece();
    }
    void OnEnd(const TransferOutcome& outcome) override {
        EXPECT_FALSE(IsMainThread());
        // Runs before the promise is fulfilled, so whatever it starts has been started by the time
        // Wait returns.
        atEnd();
        ended.set_value(outcome);
    }

    // Works once for each sink, since a promise gives out its future a single time.
    TransferOutcome Wait() { return ended.get_future().get(); }
};

class HttpTransfers : public ::testing::Test {
protected:
    HttpTransfers() { server.Serve("/a", "0123456789"); }

    test::TestServer server;
    test::TestGame game;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

TEST_F(HttpTransfers, TheHeadSaysWhetherARangeWasHonoured) {
    // Only the first request has its range ignored. So the same start of 4 first gives 200 from
    // byte 0 and then 206 from byte 4. A start of 10 is the full length, and the 416 with nothing
    // to send still counts as complete.
    server.Misbehave("/a", {.ignoreRange = true}, 1);
    const std::tuple<std::uint64_t, int, std::uint64_t, std::string> cases[] = {
        {4, 200, 0, "0123456789"}, {4, 206, 4, "456789"}, {10, 416, 0, ""}};
    for (const auto& [rangeStart, status, offset, body] : cases) {
        sink = std::make_shared<RecordingSink>();
        HttpClient::Start({.url = server.Url("/a"), .rangeStart = rangeStart}, sink);

        EXPECT_TRUE(sink->Wait().IsComplete());
        EXPECT_EQ(sink->head.status, status);
        EXPECT_EQ(sink->head.bodyOffset, offset);
        EXPECT_EQ(sink->body, body);
    }
}

TEST_F(HttpTransfers, TheNextTransferStartsFromTheEndOfOneOnItsConnectionWithoutAFrame) {
    const auto next = std::make_shared<RecordingSink>();
    sink->atEnd = [&] { HttpClient::Start({.url = server.Url("/a")}, next); };
    HttpClient::Start({.url = server.Url("/a")}, sink);

    // The game is not stepped here, so the second transfer cannot depend on a frame.
    EXPECT_TRUE(next->Wait().IsComplete());
    EXPECT_EQ(server.Requests().at(0).connection, server.Requests().at(1).connection);
}

TEST_F(HttpTransfers, ASinkThatThrowsAbortsItsTransfer) {
    // The server stalls after 5 of 10 bytes, so the transfer cannot end by completing.
    server.Misbehave("/a", {.stallAt = 5});
    sink->afterPiece = [] { throw IoError("disk full"); };
    HttpClient::Start({.url = server.Url("/a")}, sink);

    const TransferOutcome outcome = sink->Wait();
    EXPECT_EQ(outcome.end, TransferEnd::Refused);
    EXPECT_EQ(outcome.error, "disk full");
}

TEST_F(HttpTransfers, CancellingEndsThatTransferAlone) {
    server.Misbehave("/stuck", {.silent = true});
    server.Misbehave("/a", {.bytesPerSecond = 50});
    const auto other = std::make_shared<RecordingSink>();
    HttpClient::Start({.url = server.Url("/a")}, other);
    const TransferId stuck = HttpClient::Start({.url = server.Url("/stuck")}, sink);
    // Both requests must have reached the server, so that the cancellation meets a transfer in
    // flight.
    game.StepUntil([&] { return server.RequestCount() == 2; });

    HttpClient::Cancel(stuck);

    EXPECT_EQ(sink->Wait().end, TransferEnd::Cancelled);
    EXPECT_TRUE(other->Wait().IsComplete());
}

TEST_F(HttpTransfers, ShutdownReleasesTransfersInFlightAndTakesNoMore) {
    server.Misbehave("/a", {.stallAt = 5});
    std::atomic<bool> arrived = false;
    sink->afterPiece = [&] { arrived = true; };
    sink->atEnd = [] { ADD_FAILURE() << "called after the shutdown"; };
    HttpClient::Start({.url = server.Url("/a")}, sink);
    game.StepUntil([&] { return arrived.load(); });

    game.Shutdown();
    HttpClient::Start({.url = server.Url("/a")}, sink);

    // The fixture's own reference is the last one: the client has let go of the sink for the
    // running transfer and for the one started after the shutdown.
    EXPECT_EQ(sink.use_count(), 1);
}

}  // namespace
}  // namespace overture::engine
