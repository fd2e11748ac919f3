#include "Harness.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fmt/core.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace overture::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kFewestPairs = 5;

double Time(const Contender& contender) {
    if (contender.prepare) contender.prepare();
    const auto start = Clock::now();
    contender.run();
    return Seconds(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

}  // namespace

void Compare(std::string_view name, const Contender& ours, std::string_view referenceName,
             const Contender& reference, Seconds budget) {
    Time(ours);
    Time(reference);

    std::vector<double> ourTimes, referenceTimes, ratios;
    const auto start = Clock::now();
    while (ratios.size() < kFewestPairs || Clock::now() - start < budget) {
        // Who goes second finds the caches and the heap as the other left them, so they take turns at that.
        const bool oursFirst = ratios.size() % 2 == 0;
        if (oursFirst) ourTimes.push_back(Time(ours));
        referenceTimes.push_back(Time(reference));
        if (!oursFirst) ourTimes.push_back(Time(ours));
        ratios.push_back(referenceTimes.back() / ourTimes.back());
    }
    fmt::print("{:<20} ours {:>10.3f} ms   {:<12} {:>10.3f} ms   ratio {:.2f}\n", name,
               Median(ourTimes) * 1e3, referenceName, Median(referenceTimes) * 1e3, Median(ratios));
    std::fflush(stdout);
}

void Require(bool condition, std::string_view what) {
    if (!condition) throw Error("the benchmark's check failed: {}", what);
}

}  // namespace overture::bench

int main() {
    try {
        overture::bench::Run();
        return 0;
    } catch (...) {
        overture::Log::Exception();
        return 1;
    }
}
