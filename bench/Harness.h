#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string_view>

#include <benchmark/benchmark.h>

namespace overture::bench {

using Seconds = std::chrono::duration<double>;

/// One side of a comparison. Only `run` is timed; both sides must do the same amount of work in it.
struct Contender {
    std::function<void()> run;
    /// Called before each `run`, if given.
    std::function<void()> prepare;
};

/// Times both sides in turns, after a run of each to warm up, until each has run five times and the budget
/// is spent. Prints the name, both median times with the reference's name, and last our speed divided by the
/// reference's: the median over the pairs of turns, since what else the machine is doing weighs on both runs
/// of a pair alike.
void Compare(std::string_view name, const Contender& ours, std::string_view referenceName,
             const Contender& reference, Seconds budget = Seconds(2));

/// A reference and the name that the line gives it.
struct Peer {
    std::string_view name;
    Contender contender;
};

/// Compares ours with the fastest of the peers, which are first timed against each other for a while.
void Compare(std::string_view name, const Contender& ours, std::span<const Peer> peers,
             Seconds budget = Seconds(2));

/// Fails the benchmark. A side that gave a wrong result has no speed.
void Require(bool condition, std::string_view what);

/// Each benchmark program defines this, and makes its comparisons in it.
void Run();

}  // namespace overture::bench
