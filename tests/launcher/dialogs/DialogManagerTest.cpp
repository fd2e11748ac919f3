/*
 * Tests the order in which queued dialogs open and what a failing one does to those behind it.
 * Each dialog appends its letter to a string as it opens and then waits on the completion source
 * stored under that letter. Completing or failing a source moves the queue on before the call
 * returns, so the tests can check the string at once, without stepping frames.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/task/CompletionSource.h"
#include "launcher/dialogs/DialogManager.h"
#include "support/LogCapture.h"

namespace overture {
namespace {

/// Dialogs are letters, which stay open until the test closes them.
class DialogQueue : public testing::Test {
protected:
    void Add(char name, std::function<void()> onOpen = {}) {
        DialogManager::AddNewTask({[=, this] {
            opened += name;
            if (onOpen) onOpen();
            return closers[name].GetTask();
        }});
    }

    std::string opened;
    std::map<char, CompletionSource<>> closers;
    test::LogCapture log;
};

TEST_F(DialogQueue, ShowsOneAfterAnotherEvenThoseAddedFromWithin) {
    Add('a', [&] {
        EXPECT_TRUE(DialogManager::IsInConversation());
        // Dialog a is opening at this moment, so b enters the queue before c, which is added only
        // after Add('a') has returned.
        Add('b');
    });
    Add('c');
    for (const std::string expected : {"a", "ab", "abc"}) {
        EXPECT_EQ(opened, expected);
        EXPECT_TRUE(DialogManager::IsInConversation());
        closers[expected.back()].Complete();
    }
    EXPECT_FALSE(DialogManager::IsInConversation());

    // The source of a was completed in the loop above, so the dialog is over as soon as it opens.
    Add('a');
    EXPECT_EQ(opened, "abca");
    EXPECT_FALSE(DialogManager::IsInConversation()) << "a dialog that is over at once ends its run at once";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(DialogQueue, AFailureLeavesTheRestForTheNextRun) {
    Add('a');
    Add('b');
    closers['a'].Fail(Error("broken dialog"));
    EXPECT_EQ(log.Count("broken dialog"), 2) << "once for each call that waited for the run";
    EXPECT_FALSE(DialogManager::IsInConversation());
    EXPECT_EQ(opened, "a");

    // Starts a new run, which first opens the b left over from the failed one; c has to wait until
    // b closes.
    Add('c');
    closers['b'].Complete();
    closers['c'].Complete();
    EXPECT_EQ(opened, "abc");

    DialogManager::AddNewTask({});
    EXPECT_EQ(log.Count("no onCall"), 1);
    EXPECT_FALSE(DialogManager::IsInConversation());
}

TEST_F(DialogQueue, ATaskAddedWhileARunIsEndingOverlapsWithNothing) {
    Add('a');
    Add('b');
    Add('c');
    const Connection report = Log::Feed().Connect([&](const engine::LogMessage&) { Add('d'); });
    closers['a'].Fail(Error("broken dialog"));
    Log::Feed().Disconnect(report);

    EXPECT_EQ(opened, "ab");
    EXPECT_TRUE(DialogManager::IsInConversation());
    // Completed before it opens, so a queued d ends at once, however often the log handler added
    // it, and closing c finishes the run.
    closers['d'].Complete();
    closers['b'].Complete();
    EXPECT_EQ(opened, "abc");
    closers['c'].Complete();
    EXPECT_FALSE(DialogManager::IsInConversation());
}

}  // namespace
}  // namespace overture
