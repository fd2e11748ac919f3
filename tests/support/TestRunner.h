#pragma once

#include <chrono>

namespace overture::test {

/// The main function of every test program: each test runs in a process of its own, however the program is
/// started, since the library keeps what it loads and registers for the life of its process.
///
/// When one test is selected (as CTest runs them), when the tests are only listed, or inside a child of a
/// run, the tests run in this process as GoogleTest runs them, so a debugger follows the test itself. When
/// more are selected, or a test is repeated, each runs in a child started again from this program with an
/// exact filter and the same other flags. The children write to this program's standard output and error
/// as they go; this program prints the lines of GoogleTest around them, keeps the selection's order, its
/// repeats, shuffling, sharding and fail-fast, writes an XML report when one is asked for, and ends with 0
/// only when every selected test passed or was skipped. A child that is still running after `timeout`, that
/// ends by a signal or ends without finishing its test fails that test.
int RunTestProgram(int argc, char** argv, std::chrono::seconds timeout);

}  // namespace overture::test
