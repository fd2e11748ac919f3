// Tests for RunnerTest.cpp to select by name. The engine's module can be added once in a process.

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/app/EngineModule.h"

namespace overture::test {
namespace {

TEST(Engine, LoadsOnce) {
    engine::AddEngineModule();
}

TEST(Engine, LoadsAgainInAnotherProcess) {
    engine::AddEngineModule();
}

TEST(Ends, WithAFailure) {
    ADD_FAILURE() << "as it should";
}

TEST(Ends, Skipped) {
    GTEST_SKIP() << "on purpose";
}

TEST(Ends, ByASignal) {
    std::abort();
}

TEST(Ends, Never) {
    std::this_thread::sleep_for(std::chrono::hours(1));
}

TEST(Ends, ByLeavingTheProgram) {
    std::exit(0);
}

TEST(Ends, DISABLED_Later) {}

class Loads : public ::testing::TestWithParam<int> {};

TEST_P(Loads, TheEngine) {
    engine::AddEngineModule();
}

INSTANTIATE_TEST_SUITE_P(Each, Loads, ::testing::Range(0, 3));

}  // namespace
}  // namespace overture::test
