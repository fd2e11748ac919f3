#pragma once

#include <chrono>
#include <cstdint>

#include "engine/task/Task.h"

namespace overture::engine {

using Seconds = std::chrono::duration<double>;

/// Game time, which moves only from frame to frame, and ways to wait for it. Times are in seconds.
/// Main thread only.
class Clock {
public:
    /// How much game time this frame stands for: the unscaled frame time times the scale.
    static float FrameTime();
    static float UnscaledFrameTime();
    /// The sums of the frame times so far.
    static double Now();
    static double UnscaledNow();
    static std::uint64_t FrameCount();

    static float Scale();
    static void SetScale(float scale);

    /// Time since the library was loaded, which moves during a frame too. Any thread.
    static double RealNow();

    /// Completes after the updates of the first frame by which that much game time has passed.
    static Task<> Delay(Seconds span);
    static Task<> UnscaledDelay(Seconds span);
    /// Completes after the updates of the frame that follows this one.
    static Task<> NextFrame();
    /// Completes when a frame has been drawn: this one, unless its end is already being announced.
    static Task<> EndOfFrame();

    // For the frame loop.
    static void BeginFrame(float unscaledFrameTime);
    static void RunTimers();
    static void RunEndOfFrame();
};

}  // namespace overture::engine
