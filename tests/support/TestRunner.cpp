/*
 * Runs each selected test in a fresh process of this same program, so that a crash or a hang fails
 * one test and the rest still run. The parent selects the tests, starts one child at a time, and
 * joins the exit status with a single byte that the child sends through a pipe. An environment
 * variable carrying that pipe's descriptor is what makes a process a child. The children's XML
 * reports are merged into one, and the console output follows GoogleTest's. Listing, help, death
 * test processes and a lone test run directly in the first process.
 */
#include "support/TestRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace overture::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// Set in a child's environment: the descriptor on which it tells how its one test ended.
constexpr const char* kVerdictVariable = "OVERTURE_TEST_VERDICT_FD";

struct TestName {
    std::string suite, name;

    std::string Full() const { return suite + "." + name; }
};

// The filter's syntax: patterns with * and ?, separated by ':', the positive ones before the first '-'.
bool Matches(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    // A star either stands for nothing or takes one character and stays in force. With "a*c" and
    // "abbc" it takes both b's, then stands for nothing before the c.
    if (pattern[0] == '*')
        return Matches(pattern.substr(1), text) || (!text.empty() && Matches(pattern, text.substr(1)));
    return !text.empty() && (pattern[0] == '?' || pattern[0] == text[0]) &&
           Matches(pattern.substr(1), text.substr(1));
}

bool MatchesAny(std::string_view patterns, std::string_view text) {
    for (std::size_t start = 0;;) {
        // The last pattern has no ':' after it, so the missing position is cut down to the length,
        // which also ends the loop.
        const std::size_t end = std::min(patterns.find(':', start), patterns.size());
        if (Matches(patterns.substr(start, end - start), text)) return true;
        if (end == patterns.size()) return false;
        start = end + 1;
    }
}

bool FilterSelects(std::string_view filter, const TestName& test) {
    const std::string full = test.Full();
    const std::size_t dash = filter.find('-');
    if (dash == std::string_view::npos) return MatchesAny(filter, full);
    const std::string_view positive = filter.substr(0, dash);
    // With only negative patterns, as in "-A.*", everything else is selected. In
    // "A.*-A.Slow:A.Big" both names after the dash are excluded.
    return MatchesAny(positive.empty() ? "*" : positive, full) && !MatchesAny(filter.substr(dash + 1), full);
}

bool IsDisabled(const TestName& test) {
    // The second pattern is for parameterised names, where a prefix and a slash come before
    // DISABLED_.
    constexpr std::string_view kDisabled = "DISABLED_*:*/DISABLED_*";
    return MatchesAny(kDisabled, test.suite) || MatchesAny(kDisabled, test.name);
}

std::optional<int> ReadNumber(const char* variable) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Trailing text makes the whole value invalid: "3x" gives nothing, not 3.
    if (*end) return std::nullopt;
    return int(value);
}

/// The tests that the flags and the sharding variables select, in the order of registration.
struct Selection {
    std::vector<TestName> tests;
    // Counted before the shards are dealt out, so each shard reports the same number.
    int disabled = 0;
    bool sharded = false;
};

Selection Select() {
    const std::optional<int> shards = ReadNumber("GTEST_TOTAL_SHARDS"),
                             shard = ReadNumber("GTEST_SHARD_INDEX");
    // Both variables must be there and make sense, with the index from 0 to one below the total.
    // Otherwise all the selected tests run.
    const bool sharded = shards && shard && *shards > 1 && *shard >= 0 && *shard < *shards;

    Selection selection{.sharded = sharded};
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    int runnable = 0;
    for (int s = 0; s < program.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *program.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const TestName test{suite.name(), suite.GetTestInfo(t)->name()};
            if (!FilterSelects(GTEST_FLAG_GET(filter), test)) continue;
            if (IsDisabled(test) && !GTEST_FLAG_GET(also_run_disabled_tests)) {
                ++selection.disabled;
                continue;
            }
            // Only tests that got past the filter and the disabled check are counted, so they are
            // dealt out in turn: of three shards, the one with index 1 takes the 2nd, 5th and 8th.
            if (!sharded || runnable++ % *shards == *shard) selection.tests.push_back(test);
        }
    }
    return selection;
}

/// Prints the failures of a child's one test as GoogleTest would, and tells the runner how the test ended.
class ChildReporter : public testing::EmptyTestEventListener {
public:
    explicit ChildReporter(int verdict) : verdict_(verdict) {}

    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.type() == testing::TestPartResult::kSuccess) return;
        const std::string place = result.file_name() == nullptr ? "unknown file"
                                  : result.line_number() < 0
                                      ? result.file_name()
                                      : fmt::format("{}:{}", result.file_name(), result.line_number());
        std::printf("%s: %s\n%s\n", place.c_str(), result.skipped() ? "Skipped" : "Failure",
                    result.message());
        // Flushed at once, so that the message survives if the test crashes right after it.
        std::fflush(stdout);
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        const char verdict = test.result()->Failed() ? 'F' : test.result()->Skipped() ? 'S' : 'P';
        // One byte is enough, because the filter leaves a child a single test. It waits in the
        // pipe until the parent reads it after the child's end.
        [[maybe_unused]] const ssize_t written = write(verdict_, &verdict, 1);
    }

private:
    int verdict_;
};

int RunAsChild(int verdict) {
    // Programs that the test itself starts must get neither the descriptor nor the variable. A
    // death test may start this program again, and with the variable set that process would take
    // itself for a runner's child.
    fcntl(verdict, F_SETFD, FD_CLOEXEC);
    unsetenv(kVerdictVariable);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // Release hands the default printer over to the caller, hence the delete. Append takes
    // ownership of the new reporter.
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new ChildReporter(verdict));
    return RUN_ALL_TESTS();
}

enum class Verdict { Passed, Skipped, Failed };

struct Outcome {
    // Failed until proven otherwise, so an early return that sets only a fault counts as a
    // failure.
    Verdict verdict = Verdict::Failed;
    milliseconds time{};
    /// Why the child failed when its test could not say so itself.
    std::string fault;
};

/// Starts this program again for one test and waits for it.
class Child {
public:
    Child(std::vector<std::string> arguments, std::chrono::seconds timeout)
        : arguments_(std::move(arguments)), timeout_(timeout) {}

    Outcome Run(const TestName& test, const std::string& report) {
        std::vector<std::string> arguments = arguments_;
        // These come after the flags the user gave, and GoogleTest lets the last one win. An empty
        // output flag therefore also switches off the report that the user asked the parent for.
        arguments.push_back("--gtest_filter=" + test.Full());
        arguments.push_back("--gtest_repeat=1");
        arguments.push_back("--gtest_output=" + (report.empty() ? "" : "xml:" + report));
        int verdict[2];
        // Close-on-exec keeps both ends out of other programs; Start lifts it for the child's
        // write end. Non-blocking lets the read below return at once, even if some process left
        // behind by the test still holds the write end.
        if (pipe2(verdict, O_CLOEXEC | O_NONBLOCK) != 0) return {.fault = "no pipe for the child"};

        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
        variables.push_back(fmt::format("{}={}", kVerdictVariable, verdict[1]));

        // What the parent has printed so far must come out before the child's own output.
        std::fflush(stdout);
        std::fflush(stderr);
        const Clock::time_point start = Clock::now();
        status_ = 0;
        const pid_t id = Start(arguments, variables, verdict[1]);
        close(verdict[1]);
        Outcome outcome = Wait(id);
        outcome.time = std::chrono::duration_cast<milliseconds>(Clock::now() - start);

        char told = 0;
        const bool finished = read(verdict[0], &told, 1) == 1;
        close(verdict[0]);
        // A kill, a timeout or a failed start outweighs the byte: a test may pass and its process
        // still crash on the way out.
        if (!outcome.fault.empty()) return outcome;
        if (status_ != 0) {
            // A failing test ends its program with 1; any other end comes from outside the test.
            if (told != 'F' || status_ != 1)
                outcome.fault = fmt::format("the program ended with status {}", status_);
        } else if (!finished) {
            // This is the case of a test that calls exit(0) halfway through: a good status, but no
            // byte.
            outcome.fault = "the program ended before its test did";
        } else {
            outcome.verdict = told == 'P'   ? Verdict::Passed
                              : told == 'S' ? Verdict::Skipped
                                            : Verdict::Failed;
        }
        return outcome;
    }

private:
    static pid_t Start(std::vector<std::string>& arguments, std::vector<std::string>& variables,
                       int verdict) {
        // The pointers refer to the caller's strings, and all of this is built before the fork, so
        // that the child allocates no memory between fork and execve.
        std::vector<char*> argv, envp;
        for (std::string& word : arguments) argv.push_back(word.data());
        for (std::string& variable : variables) envp.push_back(variable.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        const pid_t parent = getpid();
        const pid_t id = fork();
        if (id != 0) return id;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would ever come. A changed parent
        // id shows that case.
        if (getppid() != parent) _exit(127);
        // Changed in the child alone, so the descriptor outlives execve under the number that the
        // variable names.
        fcntl(verdict, F_SETFD, 0);
        // This link leads to the running program whatever argv[0] or the working directory is. If
        // execve fails, _exit ends the copy without flushing the parent's buffers a second time,
        // and the run reports status 127.
        execve("/proc/self/exe", argv.data(), envp.data());
        _exit(127);
    }

    /// Fails the outcome when the child is killed or could not start; otherwise leaves its exit status.
    Outcome Wait(pid_t id) {
        if (id < 0)
            return {.fault = fmt::format("the program could not start again: {}", std::strerror(errno))};
        // A process descriptor becomes readable when the process ends, so poll can wait for it
        // with a time limit. Without one, ready stays 1 and waitpid alone does the waiting.
        const int handle = int(syscall(SYS_pidfd_open, id, 0));
        pollfd ended{.fd = handle, .events = POLLIN, .revents = 0};
        const int timeout = int(std::chrono::duration_cast<milliseconds>(timeout_).count());
        int ready = 1;
        while (handle >= 0 && (ready = poll(&ended, 1, timeout)) < 0 && errno == EINTR) {
        }
        if (handle >= 0) close(handle);
        // The child has not been reaped yet, so its id cannot have passed to another process. The
        // waitpid below collects it after the kill as well.
        if (ready == 0) kill(id, SIGKILL);

        int status = 0;
        while (waitpid(id, &status, 0) < 0 && errno == EINTR) {
        }
        // Checked before the signal, or a timeout would be reported as an end by SIGKILL.
        if (ready == 0) return {.fault = fmt::format("still running after {} s, so ended", timeout_.count())};
        if (WIFSIGNALED(status))
            return {.fault = fmt::format("ended by signal {} ({})", WTERMSIG(status),
                                         strsignal(WTERMSIG(status)))};
        status_ = WEXITSTATUS(status);
        return {};
    }

    std::vector<std::string> arguments_;
    std::chrono::seconds timeout_;
    int status_ = 0;
};

std::string EscapeXml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

/// Gathers the children's XML reports into one, a test suite each as GoogleTest writes it.
class XmlReport {
public:
    /// Empty when the flags ask for no XML report.
    static std::string PathFromFlag(const std::string& executable) {
        const std::string flag = GTEST_FLAG_GET(output);
        if (flag == "xml") return "test_detail.xml";
        if (!flag.starts_with("xml:")) return "";
        const std::string path = flag.substr(4);
        if (!path.ends_with('/')) return path;
        // "xml:out/" run from "build/tests" gives "out/tests.xml". Without a slash in the
        // executable, rfind gives npos, adding 1 wraps it to 0, and the whole name is used.
        return path + executable.substr(executable.rfind('/') + 1) + ".xml";
    }

    void Add(const TestName& test, const Outcome& outcome, const std::string& childReport) {
        Suite& suite = suites_[test.suite];
        if (suite.tests == 0) order_.push_back(test.suite);
        ++suite.tests;
        suite.failures += outcome.verdict == Verdict::Failed;
        suite.skipped += outcome.verdict == Verdict::Skipped;
        suite.time += outcome.time;

        std::ifstream file(childReport);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The space in the first and the closing bracket in the second keep these from matching
        // the outer testsuites element.
        const std::size_t open = text.find("<testsuite "), end = text.rfind("</testsuite>");
        const std::size_t body = open == std::string::npos ? open : text.find('>', open);
        // After a fault the child's report is not used even if it exists, since it may have been
        // written before things went wrong. A missing file reads as empty text and also falls
        // through.
        if (body != std::string::npos && end != std::string::npos && outcome.fault.empty()) {
            suite.body += text.substr(body + 1, end - body - 1);
            return;
        }
        // What the child could not write itself.
        const std::string_view element = outcome.verdict == Verdict::Skipped ? "skipped" : "failure";
        suite.body += fmt::format(
            "\n    <testcase name=\"{}\" status=\"run\" result=\"completed\" time=\"{:.3f}\" "
            "classname=\"{}\">"
            "\n      <{} message=\"{}\"></{}>\n    </testcase>\n  ",
            EscapeXml(test.name), Seconds(outcome.time), EscapeXml(test.suite), element,
            EscapeXml(outcome.fault), element);
    }

    bool Write(const std::string& path, int disabled, milliseconds time) const {
        int tests = 0, failures = 0;
        for (const auto& [name, suite] : suites_) tests += suite.tests, failures += suite.failures;
        std::ofstream file(path);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << fmt::format(
                    "<testsuites tests=\"{}\" failures=\"{}\" disabled=\"{}\" errors=\"0\" time=\"{:.3f}\" "
                    "name=\"AllTests\">\n",
                    tests, failures, disabled, Seconds(time));
        for (const std::string& name : order_) {
            const Suite& suite = suites_.at(name);
            file << fmt::format(
                        "  <testsuite name=\"{}\" tests=\"{}\" failures=\"{}\" disabled=\"0\" skipped=\"{}\" "
                        "errors=\"0\" time=\"{:.3f}\">",
                        EscapeXml(name), suite.tests, suite.failures, suite.skipped, Seconds(suite.time))
                 << suite.body << "</testsuite>\n";
        }
        file << "</testsuites>\n";
        return bool(file);
    }

private:
    struct Suite {
        int tests = 0, failures = 0, skipped = 0;
        milliseconds time{};
        std::string body;
    };

    static double Seconds(milliseconds time) { return double(time.count()) / 1000; }

    std::map<std::string, Suite> suites_;
    // Suites in the order in which they first ran, since the map sorts them by name.
    std::vector<std::string> order_;
};

std::string Plural(std::size_t count, std::string_view word) {
    return fmt::format("{} {}{}", count, word, count == 1 ? "" : "s");
}

std::size_t CountSuites(const std::vector<TestName>& tests) {
    std::vector<std::string> suites;
    // Shuffling mixes the suites, so each name is looked up among all those found so far, not just
    // compared with the one before.
    for (const TestName& test : tests)
        if (std::find(suites.begin(), suites.end(), test.suite) == suites.end()) suites.push_back(test.suite);
    return suites.size();
}

/// Runs the selection once, a child each, and prints what GoogleTest prints for one iteration.
bool RunIteration(const std::vector<TestName>& tests, int disabled, Child& child,
                  const std::string& reportPath) {
    std::string folder;
    if (!reportPath.empty()) {
        std::string pattern =
            (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp") + "/overture-test-XXXXXX";
        // mkdtemp writes the chosen name over the X's in place. An empty folder name means from
        // here on that children write no reports.
        if (mkdtemp(pattern.data())) folder = pattern;
    }

    std::printf("[==========] Running %s from %s, each in a process of its own.\n",
                Plural(tests.size(), "test").c_str(), Plural(CountSuites(tests), "test suite").c_str());
    std::vector<std::string> skipped, failed;
    XmlReport report;
    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const std::string name = tests[i].Full();
        // The remaining tests still count as skipped, so the totals add up: a failure in the 2nd
        // of 5 gives 1 passed, 1 failed and 3 skipped.
        if (GTEST_FLAG_GET(fail_fast) && !failed.empty()) {
            std::printf("[  SKIPPED ] %s (0 ms)\n", name.c_str());
            skipped.push_back(name);
            report.Add(tests[i], {.verdict = Verdict::Skipped, .fault = "not run after an earlier failure"},
                       "");
            continue;
        }
        std::printf("[ RUN      ] %s\n", name.c_str());
        // Named by index, because parameterised test names contain slashes.
        const std::string childReport = folder.empty() ? "" : fmt::format("{}/{}.xml", folder, i);
        const Outcome outcome = child.Run(tests[i], childReport);
        if (!outcome.fault.empty()) std::printf("%s: %s\n", name.c_str(), outcome.fault.c_str());
        const char* label = outcome.verdict == Verdict::Passed    ? "[       OK ]"
                            : outcome.verdict == Verdict::Skipped ? "[  SKIPPED ]"
                                                                  : "[  FAILED  ]";
        std::printf("%s %s (%lld ms)\n", label, name.c_str(), static_cast<long long>(outcome.time.count()));
        if (outcome.verdict == Verdict::Skipped) skipped.push_back(name);
        if (outcome.verdict == Verdict::Failed) failed.push_back(name);
        if (!folder.empty()) {
            report.Add(tests[i], outcome, childReport);
            // The folder must be empty by the end, or rmdir could not remove it.
            std::remove(childReport.c_str());
        }
    }
    const auto time = std::chrono::duration_cast<milliseconds>(Clock::now() - start);

    std::printf("[==========] %s from %s ran. (%lld ms total)\n", Plural(tests.size(), "test").c_str(),
                Plural(CountSuites(tests), "test suite").c_str(), static_cast<long long>(time.count()));
    std::printf("[  PASSED  ] %s.\n", Plural(tests.size() - skipped.size() - failed.size(), "test").c_str());
    if (!skipped.empty()) {
        std::printf("[  SKIPPED ] %s, listed below:\n", Plural(skipped.size(), "test").c_str());
        for (const std::string& name : skipped) std::printf("[  SKIPPED ] %s\n", name.c_str());
    }
    if (!failed.empty()) {
        std::printf("[  FAILED  ] %s, listed below:\n", Plural(failed.size(), "test").c_str());
        for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
        std::printf("\n%2zu FAILED %s\n", failed.size(), failed.size() == 1 ? "TEST" : "TESTS");
    }
    if (disabled > 0 && !GTEST_FLAG_GET(also_run_disabled_tests))
        std::printf("  YOU HAVE %d DISABLED %s\n\n", disabled, disabled == 1 ? "TEST" : "TESTS");
    std::fflush(stdout);

    bool written = true;
    if (!folder.empty()) {
        written = report.Write(reportPath, disabled, time);
        rmdir(folder.c_str());
        if (!written) std::fprintf(stderr, "could not write the XML report %s\n", reportPath.c_str());
    }
    // A report that could not be written fails the run even if each test passed.
    return failed.empty() && written;
}

int RunEachInChild(Selection selection, std::vector<std::string> arguments, std::chrono::seconds timeout) {
    if (selection.sharded) {
        // The file tells whoever started the shards that this program honours them. GoogleTest
        // would create it in RUN_ALL_TESTS, which the parent does not call on this path.
        if (const char* status = std::getenv("GTEST_SHARD_STATUS_FILE")) std::ofstream touched(status);
        // The children run exactly the test they are given.
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
    }
    if (!GTEST_FLAG_GET(output).empty() && !GTEST_FLAG_GET(output).starts_with("xml"))
        std::fprintf(stderr, "only an XML report is written when tests run in processes of their own\n");
    // Must come before the arguments are moved into the child below.
    const std::string reportPath = XmlReport::PathFromFlag(arguments[0]);

    int seed = GTEST_FLAG_GET(random_seed);
    if (seed == 0) seed = int(std::time(nullptr) % 99999) + 1;
    Child child(std::move(arguments), timeout);
    bool passed = true;
    const int repeat = GTEST_FLAG_GET(repeat);
    for (int iteration = 0; repeat < 0 || iteration < repeat; ++iteration) {
        if (repeat != 1) std::printf("\nRepeating all tests (iteration %d) . . .\n\n", iteration + 1);
        // Each iteration shuffles a new copy in registration order, so the printed seed alone is
        // enough to repeat its order.
        std::vector<TestName> tests = selection.tests;
        if (GTEST_FLAG_GET(shuffle)) {
            std::printf("Note: Randomizing tests' orders with a seed of %d .\n", seed);
            std::shuffle(tests.begin(), tests.end(), std::mt19937(unsigned(seed)));
            // Keeps the seed between 1 and 99999: 42 becomes 43, and 99999 becomes 1.
            seed = seed % 99999 + 1;
        }
        // The call stands first so that an earlier failure does not stop later iterations from
        // running. A negative repeat count goes on without end.
        passed = RunIteration(tests, selection.disabled, child, reportPath) && passed;
        if (!passed && GTEST_FLAG_GET(fail_fast)) break;
    }
    return passed ? 0 : 1;
}

bool AsksForHelp(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin() + 1, arguments.end(), [](const std::string& word) {
        return word == "--help" || word == "-h" || word == "-?" || word == "/?" || word == "--gtest_help";
    });
}

}  // namespace

int RunTestProgram(int argc, char** argv, std::chrono::seconds timeout) {
    // Copied first, because InitGoogleMock removes the flags it knows from argv, and the children
    // need them all.
    const std::vector<std::string> arguments(argv, argv + argc);
    testing::InitGoogleMock(&argc, argv);
    if (const std::optional<int> verdict = ReadNumber(kVerdictVariable)) return RunAsChild(*verdict);

    // A death test's process has to run its test right here, where GoogleTest waits for it, and
    // must not start children of its own.
    const bool inProcess = GTEST_FLAG_GET(list_tests) || !GTEST_FLAG_GET(internal_run_death_test).empty() ||
                           AsksForHelp(arguments);
    if (inProcess) return RUN_ALL_TESTS();
    Selection selection = Select();
    // With one test there is nothing to keep apart, so it runs in this process, without the
    // timeout. The sharding variables are still set at this point, so GoogleTest picks the same
    // test itself.
    if (selection.tests.size() <= 1 && GTEST_FLAG_GET(repeat) == 1) return RUN_ALL_TESTS();
    return RunEachInChild(std::move(selection), arguments, timeout);
}

}  // namespace overture::test
