#include "engine/task/Clock.h"

#include <algorithm>
#include <vector>

#include "engine/task/CompletionSource.h"

namespace overture::engine {
namespace {

/// Frame times are floats, so fifty frames of 0.02 s fall a hair short of a second.
constexpr double kRounding = 1e-6;

struct Timer {
    const double* clock;
    double due;
    CompletionSource<> elapsed;
};

const std::chrono::steady_clock::time_point loadedAt = std::chrono::steady_clock::now();
float scale = 1;
float frameTime = 0;
float unscaledFrameTime = 0;
double now = 0;
double unscaledNow = 0;
double frameCount = 0;  // A double, so that a timer can watch it like the other two.
std::vector<Timer> timers;
std::vector<CompletionSource<>> frameEndWaiters;

Task<> After(const double& clock, double span) {
    return timers.emplace_back(Timer{&clock, clock + span - kRounding}).elapsed.GetTask();
}

}  // namespace

float Clock::FrameTime() {
    return frameTime;
}

float Clock::UnscaledFrameTime() {
    return unscaledFrameTime;
}

double Clock::Now() {
    return now;
}

double Clock::UnscaledNow() {
    return unscaledNow;
}

std::uint64_t Clock::FrameCount() {
    return static_cast<std::uint64_t>(frameCount);
}

float Clock::Scale() {
    return scale;
}

void Clock::SetScale(float newScale) {
    scale = std::max(0.0f, newScale);
}

double Clock::RealNow() {
    return Seconds(std::chrono::steady_clock::now() - loadedAt).count();
}

Task<> Clock::Delay(Seconds span) {
    return After(now, span.count());
}

Task<> Clock::UnscaledDelay(Seconds span) {
    return After(unscaledNow, span.count());
}

Task<> Clock::NextFrame() {
    return After(frameCount, 1);
}

Task<> Clock::EndOfFrame() {
    return frameEndWaiters.emplace_back().GetTask();
}

void Clock::BeginFrame(float unscaled) {
    unscaledFrameTime = unscaled;
    frameTime = unscaled * scale;
    unscaledNow += unscaledFrameTime;
    now += frameTime;
    ++frameCount;
}

void Clock::RunTimers() {
    // Taken out first: what resumes may set timers of its own.
    std::vector<CompletionSource<>> due;
    std::erase_if(timers, [&](const Timer& timer) {
        if (*timer.clock < timer.due) return false;
        due.push_back(timer.elapsed);
        return true;
    });
    for (const auto& source : due) source.Complete();
}

void Clock::RunEndOfFrame() {
    for (const auto& source : std::exchange(frameEndWaiters, {})) source.Complete();
}

}  // namespace overture::engine
