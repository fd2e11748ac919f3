#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace overture::engine {

/// One call as the source has it, whether or not the compiler inlined it.
struct StackFrame {
    /// "TYPE.METHOD(PARAMETER,PARAMETER)". A free function has its namespace for a type, or else its file.
    std::string function;
    /// Empty and 0 for code without debug information.
    std::string file;
    int line = 0;
};

/// The return addresses of one moment of one thread. Cheap to take: names are looked up only when asked.
/// Any thread.
///
/// Stacks are followed through frame pointers, so one may end early at a library that keeps none. The
/// standard library's own frames are left out.
class CallStack {
public:
    using FrameTest = bool (*)(const StackFrame&);

    /// The caller's stack. It begins at the first frame that is not `inner`, so that code which reports for
    /// others can leave itself out.
    static CallStack Capture(FrameTest inner = nullptr);

    /// Visits the caller's frames, innermost first and however many, until the visitor answers false.
    /// Allocates only for an address that is met for the first time.
    ///
    /// The first `unnamed` calls are passed over without being looked up, which for code never met before
    /// saves reading its debug information. They must be calls that the caller knows to be its own, and not
    /// inlined anywhere, so that each stands for one frame.
    static void Walk(const std::function<bool(const StackFrame&)>& visit, int unnamed = 0);

    /// A line for each frame, innermost first: "FUNCTION (at FILE:LINE)". No line break follows the last.
    std::string ToText() const;

private:
    std::array<const void*, 64> addresses_{};
    std::size_t count_ = 0;
    FrameTest inner_ = nullptr;
};

}  // namespace overture::engine
