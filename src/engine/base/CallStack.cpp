#include "engine/base/CallStack.h"

#include <cstdint>

#include <dlfcn.h>
#include <fmt/core.h>
#include <pthread.h>
#include <sys/resource.h>

#include "engine/base/Symbols.h"

namespace overture::engine {
namespace {

/// What a frame pointer points at.
struct FrameRecord {
    const FrameRecord* caller;
    const void* returnAddress;
};

/// Where the stack that the process began with ends, if the frame lies on it; else 0. That stack grows down
/// from the stack pointer with which the process began, as far as its limit.
std::uintptr_t FirstStackEnd(std::uintptr_t frame) {
    const auto* begun = static_cast<void* const*>(dlsym(RTLD_DEFAULT, "__libc_stack_end"));
    rlimit limit{};
    if (!begun || getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    const auto end = reinterpret_cast<std::uintptr_t>(*begun);
    return frame < end && end - frame <= limit.rlim_cur ? end : 0;
}

/// Where this thread's stack ends, on the side of its oldest frame. 0 if that cannot be learnt.
std::uintptr_t FindStackEnd() {
    // For the first thread the C library learns this by reading the whole of /proc/self/maps, which takes
    // milliseconds with a game's libraries mapped.
    if (const std::uintptr_t end =
            FirstStackEnd(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))))
        return end;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* lowest = nullptr;
    std::size_t size = 0;
    pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
    return reinterpret_cast<std::uintptr_t>(lowest) + size;
}

/// Hands out the return addresses from one frame outwards.
class Unwinder {
public:
    explicit Unwinder(const void* frame) : record_(static_cast<const FrameRecord*>(frame)) {}

    /// Null after the last. Code without frame pointers leaves any value in their place, so a link is
    /// followed only further up this thread's stack; what lies there is no business of a sanitizer's.
    [[clang::no_sanitize("address", "thread")]] const void* Next() {
        thread_local const std::uintptr_t stackEnd = FindStackEnd();
        if (!record_) return nullptr;

        const FrameRecord& record = *record_;
        const auto next = reinterpret_cast<std::uintptr_t>(record.caller);
        const bool isSound = next > reinterpret_cast<std::uintptr_t>(record_) && next < stackEnd &&
                             stackEnd - next >= sizeof(FrameRecord) && next % alignof(FrameRecord) == 0;
        record_ = isSound ? record.caller : nullptr;
        return record.returnAddress;
    }

private:
    const FrameRecord* record_;
};

}  // namespace

[[gnu::noinline]] CallStack CallStack::Capture(FrameTest inner) {
    CallStack stack;
    stack.inner_ = inner;
    Unwinder unwinder(__builtin_frame_address(0));
    while (stack.count_ < stack.addresses_.size()) {
        const void* address = unwinder.Next();
        if (!address) break;
        stack.addresses_[stack.count_++] = address;
    }
    return stack;
}

[[gnu::noinline]] void CallStack::Walk(const std::function<bool(const StackFrame&)>& visit, int unnamed) {
    Unwinder unwinder(__builtin_frame_address(0));
    const void* address = unwinder.Next();
    for (int passed = 0; passed < unnamed && address; ++passed) address = unwinder.Next();
    for (; address; address = unwinder.Next()) {
        for (const StackFrame& frame : FramesAt(address)) {
            if (!visit(frame)) return;
        }
    }
}

std::string CallStack::ToText() const {
    std::string text;
    for (const void* address : std::span(addresses_).first(count_)) {
        for (const StackFrame& frame : FramesAt(address)) {
            if (text.empty() && inner_ && inner_(frame)) continue;
            if (!text.empty()) text += '\n';
            text += frame.function;
            if (frame.line > 0) text += fmt::format(" (at {}:{})", frame.file, frame.line);
        }
    }
    return text;
}

}  // namespace overture::engine
