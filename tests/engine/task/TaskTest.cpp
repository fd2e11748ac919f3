/*
 * Checks how coroutine tasks start, resume, fail and are freed, and how they work with the thread
 * pool, the main queue and the game clock. A CompletionSource lets a test choose the moment at
 * which waiting coroutines go on. Work from the pool is finished through the main queue, which
 * TestGame drives.
 */
#include <gmock/gmock.h>

#include "engine/task/Clock.h"
#include "engine/task/Task.h"
#include "engine/task/ThreadPool.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using namespace std::chrono_literals;
using test::Fails;

// The task and the name are taken by value, so the coroutine's frame owns them while it is
// suspended. The notes are only pointed to and must outlive it.
Task<> Note(Task<std::string> awaited, std::string name, std::string* notes) {
    *notes += name;
    const std::string result = co_await awaited;
    *notes += name + result;
}

Task<> FailAfter(Task<> awaited, std::string message) {
    co_await awaited;
    throw FormatError(message);
}

TEST(Task, StartsAtOnceAndResumesItsWaitersInOrderInsideTheCompletion) {
    CompletionSource<std::string> source;
    std::string notes;
    for (const char* name : {"a", "b", "c"}) Note(source.GetTask(), name, &notes).Forget();
    EXPECT_EQ(notes, "abc");

    source.Complete("!");
    source.Complete("?");
    Note(source.GetTask(), "d", &notes).Forget();
    // "abc" comes from the three starts and "a!b!c!" from the first completion. The second
    // completion changes nothing, so the late "d" finds "!" and runs straight through.
    EXPECT_EQ(notes, "abca!b!c!dd!");
}

TEST(Task, AFailureIsLoggedOnlyIfNobodyLookedAtIt) {
    const test::LogCapture log;
    CompletionSource<> source;
    (void)FailAfter(source.GetTask(), "dropped");
    const Task<> forgotten = FailAfter(source.GetTask(), "forgotten");
    forgotten.Forget();
    {
        // The inner failure is rethrown by the outer co_await, so "never" is not thrown. Reading
        // the outer result counts as looking, which keeps "seen" out of the log.
        const Task<> outer = FailAfter(FailAfter(source.GetTask(), "seen"), "never");
        source.Complete();
        EXPECT_THAT([&] { outer.Result(); }, Fails<FormatError>("seen"));
    }
    EXPECT_THAT(log.Errors(), testing::ElementsAre("FormatError: dropped", "FormatError: forgotten"));
    EXPECT_THAT([] { FailAfter({}, "").Result(); }, Fails<NullValueError>());
}

TEST(Task, WorkOnThePoolComesBackThroughTheMainQueue) {
    test::TestGame game;
    const Task<bool> task = ThreadPool::Run(IsMainThread);
    ASSERT_TRUE(MainQueue::WaitForWork(60s));
    // The result is already waiting in the main queue, but the task is not done until that queue
    // is run, as Await does.
    EXPECT_FALSE(task.IsDone());
    EXPECT_FALSE(game.Await(task));
    EXPECT_THAT([&] { game.Await(ThreadPool::Run([] { throw IoError("disk"); })); }, Fails<IoError>("disk"));
}

TEST(Task, ShutdownFinishesJobsAndFreesWaitingCoroutines) {
    test::TestGame game;
    const auto held = std::make_shared<std::atomic<int>>(0);
    const CompletionSource<> never;
    // The unnamed parameter keeps a copy of held in the coroutine's frame, so a use count of 1 at
    // the end shows that the frame was freed.
    [](Task<> awaited, auto) -> Task<> { co_await awaited; }(never.GetTask(), held).Forget();
    for (int i = 0; i < 100; ++i) ThreadPool::Post([held] { ++*held; });

    game.Shutdown();
    never.Complete();
    EXPECT_EQ(*held, 100);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Clock, DelaysFollowGameTimeAndItsScale) {
    test::TestGame game;
    Clock::SetScale(0.5f);
    const Task<> scaled = Clock::Delay(1s), unscaled = Clock::UnscaledDelay(1s);

    // 49 steps of 0.02 make 0.98 s and the 50th makes 1 s. At scale 0.5 the other delay needs 100
    // steps.
    game.Step(49, 0.02f);
    EXPECT_FALSE(unscaled.IsDone());
    game.Step(1, 0.02f);
    EXPECT_TRUE(unscaled.IsDone());
    game.Step(49, 0.02f);
    EXPECT_FALSE(scaled.IsDone());
    game.Step(1, 0.02f);
    EXPECT_TRUE(scaled.IsDone());
}

}  // namespace
}  // namespace overture::engine
