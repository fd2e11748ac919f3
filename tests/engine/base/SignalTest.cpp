/*
 * Checks what signals and the log promise to handlers that act while they are being called. A
 * handler may connect, disconnect or log from within a call, and a connection made with an owner
 * ends with that owner.
 */
#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Signal.h"

namespace overture::engine {
namespace {

TEST(Signal, HandlersMayChangeTheListWhileItIsCalled) {
    Signal<> signal;
    std::string calls;
    // Declared before the first handler, which captures it by reference and reads it only when the
    // signal is emitted.
    Connection second{};
    const Connection first = signal.Connect([&] {
        calls += '1';
        signal.Disconnect(first);
        signal.Disconnect(second);
        signal.Connect([&] { calls += '4'; });
    });
    second = signal.Connect([&] { calls += '2'; });
    signal.Connect([&] { calls += '3'; });

    signal.Emit();
    signal.Emit();
    // The first Emit gives "13": handler 2 is gone before its turn, and handler 4 has to wait for
    // the next Emit. The second gives "34".
    EXPECT_EQ(calls, "1334");
}

TEST(Signal, AHandlerEndsWithItsOwner) {
    struct Owner : Object {};
    auto owner = std::make_unique<Owner>();
    Signal<int> signal;
    int sum = 0;
    signal.Connect(*owner, [&](int amount) { sum += amount; });

    signal.Emit(1);
    owner.reset();
    signal.Emit(10);
    EXPECT_EQ(sum, 1);
}

TEST(Log, WhatAHandlerLogsFollowsTheMessageInHand) {
    std::vector<std::string> heard;
    const Connection connection = Log::Feed().Connect([&](const LogMessage& message) {
        // "noted" is logged before the message in hand is stored, yet must be heard after it, so
        // it has to wait until the current message has been delivered.
        if (message.kind == LogKind::Exception) Log::Info("noted");
        heard.emplace_back(message.text);
    });
    Log::Guard([] { throw FormatError("bad {}", 7); });
    // The handler refers to a local list and the feed is shared, so the connection must not
    // outlive the test.
    Log::Feed().Disconnect(connection);
    EXPECT_THAT(heard, testing::ElementsAre("FormatError: bad 7", "noted"));
}

}  // namespace
}  // namespace overture::engine
