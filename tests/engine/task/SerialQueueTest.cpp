/*
 * Checks that a serial queue runs its jobs in order and one at a time, that two queues do not hold
 * each other up, and that posted jobs outlive their queue. Jobs capture locals by reference, so
 * the tests wait for them before those locals go.
 */
#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/task/SerialQueue.h"

namespace overture::engine {
namespace {

using namespace std::chrono_literals;

TEST(SerialQueue, RunsItsJobsOneAtATimeInOrderAndPastAFailure) {
    SerialQueue queue;
    std::vector<int> order;
    std::atomic<int> running = 0;
    for (int i = 0; i < 200; ++i) {
        queue.Post([&, i] {
            // The old value must be 0: anything else means another job is between this line and
            // its decrement.
            EXPECT_EQ(running++, 0) << "job " << i << " overlaps another";
            if (i % 50 == 0) std::this_thread::sleep_for(1ms);
            order.push_back(i);
            --running;
            // Thrown after the decrement, or job 101 would report an overlap that never was.
            if (i == 100) throw IoError("job 100");
        });
    }
    queue.WaitUntilAtMost(0);

    ASSERT_EQ(order.size(), 200U);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
}

TEST(SerialQueue, TwoQueuesRunAtOnceAndAWaitEndsWhenEnoughHaveRun) {
    SerialQueue first, second;
    std::promise<void> secondRan;
    std::atomic<bool> firstEnded = false;
    // Were the queues one, this job would wait for the other in vain.
    first.Post([&] {
        EXPECT_EQ(secondRan.get_future().wait_for(60s), std::future_status::ready);
        firstEnded = true;
    });
    for (int i = 0; i < 3; ++i) first.Post([] {});
    second.Post([&] { secondRan.set_value(); });

    // Four jobs were posted, so at most 3 left means the long one has ended.
    first.WaitUntilAtMost(3);
    EXPECT_TRUE(firstEnded);
    first.WaitUntilAtMost(0);
}

TEST(SerialQueue, WhatWasPostedRunsWhenTheQueueIsGone) {
    std::promise<void> ran;
    SerialQueue().Post([&] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(60s), std::future_status::ready);
}

}  // namespace
}  // namespace overture::engine
