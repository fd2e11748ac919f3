/*
 * Runs ours and a reference in alternation and prints one line with both median times and the
 * ratio between them. Both forms of Compare rest on Time, which takes a single measurement, and on
 * Median, which sums up a series of them. The form that takes peers first finds the fastest of
 * them and then hands over to the other form. main calls the program's Run and turns an exception,
 * such as one that Require throws, into exit status 1.
 */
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

// Takes the values by copy because nth_element reorders them. There must be at least one; of an
// even number it gives the upper middle, so of six values the fourth smallest.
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
    // The budget is looked at only between pairs, so a pair once begun is finished and the three
    // lists stay equally long.
    while (ratios.size() < kFewestPairs || Clock::now() - start < budget) {
        // Who goes second finds the caches and the heap as the other left them, so they take turns at that.
        const bool oursFirst = ratios.size() % 2 == 0;
        if (oursFirst) ourTimes.push_back(Time(ours));
        referenceTimes.push_back(Time(reference));
        if (!oursFirst) ourTimes.push_back(Time(ours));
        // Above 1 means that ours is faster: 6 ms for the reference against 3 ms for ours gives
        // 2.00.
        ratios.push_back(referenceTimes.back() / ourTimes.back());
    }
    fmt::print("{:<20} ours {:>10.3f} ms   {:<12} {:>10.3f} ms   ratio {:.2f}\n", name,
               Median(ourTimes) * 1e3, referenceName, Median(referenceTimes) * 1e3, Median(ratios));
    std::fflush(stdout);
}

void Compare(std::string_view name, const Contender& ours, std::span<const Peer> peers, Seconds budget) {
    std::vector<std::vector<double>> times(peers.size());
    for (const Peer& peer : peers) Time(peer.contender);
    for (std::size_t turn = 0; turn < kFewestPairs; ++turn) {
        for (std::size_t index = 0; index < peers.size(); ++index)
            times[index].push_back(Time(peers[index].contender));
    }
    std::vector<double> medians;
    for (const auto& peerTimes : times) medians.push_back(Median(peerTimes));
    // The medians stand in the order of the peers, so the position of the smallest is also the
    // index of its peer. There must be at least one peer.
    const Peer& fastest = peers[std::ranges::min_element(medians) - medians.begin()];
    Compare(name, ours, fastest.name, fastest.contender, budget);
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
