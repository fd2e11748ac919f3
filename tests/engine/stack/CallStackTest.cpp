/*
 * Checks that captured call stacks name the right functions and lines, in a module loaded from
 * bytes, in this program and through the system's C library. The module tests invoke methods of a
 * small compiled subject and compare the top frames with its source lines. The others walk this
 * file's own recursive function, or capture a stack from inside a qsort comparison. Besides the
 * names, they check what a stack costs, in allocations and in files opened.
 */
#include <cstdlib>
#include <thread>

#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "engine/base/CallStack.h"
#include "engine/base/FolderListing.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Module.h"
#include "support/Allocations.h"
#include "support/Folders.h"

namespace overture::engine {
namespace {

using testing::AllOf, testing::EndsWith, testing::StartsWith;

// The module is handed over as bytes without its path, so its function names and lines have to be
// found from the loaded image.
const Type& LoadTill() {
    const Bytes image = ReadFile(test::BuildFolder() / "tests/engine/stack/modules/StackSubject.so");
    return *Modules::LoadFromBytes("StackSubject", image).FindType("shop.Till");
}

// The number is a line of StackSubject.cpp, so moving code in that file means changing the
// expectations here.
auto IsFrame(const std::string& function, int line) {
    return AllOf(StartsWith(function + " (at "), EndsWith(fmt::format("stack/StackSubject.cpp:{})", line)));
}

std::vector<std::string> StackOfFailure(const Method& method) {
    try {
        method.Invoke();
    } catch (const Error& error) {
        return Split(error.Stack().ToText(), "\n");
    }
    // Reached when nothing was thrown. The callers' check on the size then stops them before they
    // index an empty list.
    return {};
}

TEST(CallStack, NamesTheThrowerAndInlinedFramesInAModuleFromBytesOnAnyThread) {
    const Method& open = *LoadTill().FindMethod("Open");
    // Declared after the method reference, so the threads are joined before that goes away.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            const std::vector<std::string> frames = StackOfFailure(open);
            ASSERT_GT(frames.size(), 3u);
            EXPECT_THAT(frames[0], IsFrame("shop.Till.Refuse(shop.Item&,int)", 14));
            EXPECT_THAT(frames[1], IsFrame("shop.Till.Sell(std.string&,int)", 17));
            EXPECT_THAT(frames[2], IsFrame("shop.Till.Open()", 18));
        });
    }
}

TEST(CallStack, OfALogMessageBeginsAtItsCallerAndKeepsCallsInTailPosition) {
    std::vector<std::string> frames;
    Log::Feed().Connect([&](const LogMessage& message) { frames = Split(message.stack.ToText(), "\n"); });
    LoadTill().FindMethod("Close")->Invoke();
    // The listener refers to a local variable, so it has to be gone before the test returns.
    Log::Feed().DisconnectAll();

    ASSERT_GT(frames.size(), 3u);
    EXPECT_THAT(frames[0], IsFrame("shop.Till.Complain(char*)", 20));
    EXPECT_THAT(frames[1], IsFrame("shop.Till.Close.lambda.operator()(float)", 29));
    EXPECT_THAT(frames[2], IsFrame("shop.Till.Close()", 30));
}

int CountOwnFrames(int depth, int unnamed = 0) {
    // The call is in tail position. The count matches the depth only if the build keeps a frame
    // for such calls.
    if (depth > 1) return CountOwnFrames(depth - 1, unnamed);
    int count = 0;
    CallStack::Walk(
        [&](const StackFrame& frame) {
            // Compares the full signature as text, so renaming this function or changing its
            // parameters means changing the string too.
            count += frame.function == "CallStackTest.CountOwnFrames(int,int)";
            return true;
        },
        unnamed);
    return count;
}

TEST(CallStack, WalksAnyDepthAndAllocatesOnlyTheFirstTime) {
    std::vector<std::size_t> allocations;
    for (int round = 0; round < 2; ++round) {
        int count = 0;
        allocations.push_back(test::CountAllocations([&] { count = CountOwnFrames(500); }));
        EXPECT_EQ(count, 500);
    }
    // The first round may set up what it needs, but the second must allocate nothing at all for
    // the same 500 frames.
    EXPECT_THAT(allocations, testing::ElementsAre(testing::Gt(0u), 0u));
}

TEST(CallStack, PassesOverTheCallsThatItIsToldAreTheCallersOwn) {
    // With 5 frames and 3 passed over, 2 are left. Passing over 600 goes beyond the function's own
    // frames and gives 0, not a negative count.
    for (const int unnamed : {0, 1, 3, 600}) EXPECT_EQ(CountOwnFrames(5, unnamed), std::max(5 - unnamed, 0));
}

/// Of a call back from the system's C library, which keeps no frame pointers.
std::string StackCalledBackBySystem() {
    // Static because qsort takes a plain function pointer, and a lambda that captures can't become
    // one.
    static std::string text;
    std::array numbers{3, 1, 2};
    std::qsort(numbers.data(), numbers.size(), sizeof(int), [](const void*, const void*) {
        text = CallStack::Capture().ToText();
        return 0;
    });
    return text;
}

TEST(CallStack, SurvivesALibraryWithoutFramePointers) {
    EXPECT_THAT(Split(StackCalledBackBySystem(), "\n").front(),
                testing::HasSubstr("StackCalledBackBySystem.lambda.operator()(void*,void*) (at "));
}

TEST(CallStack, NamesTheSystemsFramesWithoutOpeningItsSeparateDebugFiles) {
    // Reading them would cost a tenth of a second at the first stack through the system's libraries.
    const Path debugFiles = "/usr/lib/debug/.build-id";
    if (!IsFolder(debugFiles)) GTEST_SKIP() << "this system has no separate debug files";
    // Not blocking, so that the read at the end returns -1 at once when no event has come in.
    const FileDescriptor opens(inotify_init1(IN_NONBLOCK | IN_CLOEXEC), "inotify");
    // A watch on a folder doesn't reach into its subfolders, so each of them gets its own, before
    // the stack is taken.
    for (const Path& folder : ListFolders(debugFiles, SearchOption::TopDirectoryOnly)) {
        ASSERT_GE(inotify_add_watch(opens.Get(), folder.c_str(), IN_OPEN), 0) << folder;
    }

    // Proves that the walk did come through the C library. Without such a frame, finding no opened
    // file would mean nothing.
    EXPECT_THAT(StackCalledBackBySystem(), testing::HasSubstr("\nlibc."));

    std::array<char, 4096> events{};
    EXPECT_EQ(read(opens.Get(), events.data(), events.size()), -1) << "a debug file was opened";
}

}  // namespace
}  // namespace overture::engine
