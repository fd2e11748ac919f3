/*
 * Runs the separate runner_subject program with various flags and checks its exit status and its
 * output or XML report. Each case starts a fresh process through RunSubject and waits for it
 * before judging the text, so the output is complete. The expected counts follow from the tests
 * that the subject defines, and change with them.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "support/Folders.h"
#include "support/Process.h"

namespace overture::test {
namespace {

using ::testing::AllOf, ::testing::HasSubstr, ::testing::Not;

// Takes the flags by value because the program's path has to go in front of them as the first
// argument. The result is built in place in the caller, as a Process can't be copied.
Process RunSubject(std::vector<std::string> flags) {
    flags.insert(flags.begin(), (BuildFolder() / "tests/runner/runner_subject").string());
    return Process(std::move(flags));
}

TEST(Runner, RunsEachSelectedTestInAProcessOfItsOwnAndSaysHowItEnded) {
    struct Case {
        std::vector<std::string> flags;
        int status;
        std::vector<std::string> lines;
    };
    // The counts come from the filters. Engine.* selects 2 tests and Each/Loads.* selects 3, hence
    // 5 passed in the first case. In the third, Ends.By* selects 2 that end early and Ends.Never
    // is cut off, hence 3 failures beside 1 pass; leaving with status 0 still counts as failing.
    // After a minus sign every pattern excludes, so the fourth case keeps only the skipped and the
    // disabled test of Ends. Skipped tests leave the status at 0.
    const Case cases[] = {
        {{"--gtest_filter=Engine.*:Each/Loads.*"},
         0,
         {"each in a process of its own", "[       OK ] Engine.LoadsAgainInAnotherProcess (",
          "[       OK ] Each/Loads.TheEngine/2 (", "[  PASSED  ] 5 tests."}},
        {{"--gtest_filter=Engine.*:Ends.WithAFailure:Ends.Skipped"},
         1,
         {"RunnerSubject.cpp:", ": Failure\nFailed\nas it should\n[  FAILED  ] Ends.WithAFailure (",
          "[  PASSED  ] 2 tests.", "[  SKIPPED ] 1 test, listed below:\n[  SKIPPED ] Ends.Skipped\n",
          "[  FAILED  ] 1 test, listed below:\n[  FAILED  ] Ends.WithAFailure\n", " 1 FAILED TEST"}},
        {{"--gtest_filter=Ends.By*:Ends.Never:Engine.LoadsOnce"},
         1,
         {"Ends.ByASignal: ended by signal 6", "Ends.Never: still running after 2 s, so ended",
          "Ends.ByLeavingTheProgram: the program ended before its test did", "[  PASSED  ] 1 test.",
          " 3 FAILED TESTS"}},
        {{"--gtest_filter=Engine.*:Ends.*-Ends.WithAFailure:Ends.By*:Ends.Never"},
         0,
         {"[  PASSED  ] 2 tests.", "[  SKIPPED ] Ends.Skipped (", "YOU HAVE 1 DISABLED TEST"}},
        {{"--gtest_filter=*Later:Engine.LoadsOnce", "--gtest_also_run_disabled_tests"},
         0,
         {"[       OK ] Ends.DISABLED_Later ("}},
        {{"--gtest_filter=Engine.LoadsOnce", "--gtest_repeat=2"},
         0,
         {"(iteration 2)", "[       OK ] Engine.LoadsOnce ("}},
        {{"--gtest_filter=Ends.WithAFailure:Each/*", "--gtest_fail_fast"},
         1,
         {"[  FAILED  ] Ends.WithAFailure (", "[  SKIPPED ] Each/Loads.TheEngine/2 (0 ms)"}},
        // One test runs in this process, where a debugger can follow it; so does a listing.
        {{"--gtest_filter=Engine.LoadsOnce"}, 0, {"Global test environment set-up", "[  PASSED  ] 1 test."}},
        {{"--gtest_list_tests"},
         0,
         {"Ends.\n  WithAFailure\n", "  DISABLED_Later\n", "Each/Loads.\n  TheEngine/0"}},
    };
    for (const auto& [flags, status, lines] : cases) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(flags, " ")));
        Process subject = RunSubject(flags);
        EXPECT_EQ(subject.Wait(), status);
        // Each text is sought on its own, so the order in this list is not checked.
        for (const std::string& line : lines) EXPECT_THAT(subject.Output(), HasSubstr(line));
        // Would show that two tests had added the engine's module in one process.
        EXPECT_THAT(subject.Output(), Not(HasSubstr("loaded already")));
    }
}

TEST(Runner, GathersTheChildrensReportsIntoOne) {
    const TemporaryFolder folder;
    const Path report = folder / "report.xml";
    Process subject = RunSubject({"--gtest_filter=Engine.*:Ends.WithAFailure:Ends.ByASignal",
                                  "--gtest_output=xml:" + report.string()});
    EXPECT_EQ(subject.Wait(), 1);

    const std::string xml = engine::ReadTextFile(report);
    // Four tests are selected: two of Engine pass, and the failing and the aborting one make 2
    // failures.
    EXPECT_THAT(xml, HasSubstr(R"(<testsuites tests="4" failures="2" disabled="0")"));
    EXPECT_THAT(xml, HasSubstr(R"(<testsuite name="Engine" tests="2" failures="0")"));
    // An aborted process writes no report of its own, so this failure has to be recorded from
    // outside it.
    EXPECT_THAT(xml, AllOf(HasSubstr(R"(<testcase name="LoadsOnce")"), HasSubstr("as it should"),
                           HasSubstr(R"(<failure message="ended by signal 6)")));
    // The first and last match coincide only if there is one root element. The inner testsuite
    // elements lack the final s and don't match.
    EXPECT_EQ(xml.find("<testsuites"), xml.rfind("<testsuites")) << "one report, not one after another";
}

}  // namespace
}  // namespace overture::test
