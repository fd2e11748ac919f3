/*
 * Starts a program by fork and exec, with its output going to a file in memory that can be read at
 * any time. Collect is the one place that reaps the child and sets status_; HasEnded, Wait and
 * Signal go by that value.
 */
#include "support/Process.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Error.h"

namespace overture::test {

Process::Process(std::vector<std::string> command) : output_(memfd_create("output", MFD_CLOEXEC), "output") {
    fcntl(output_.Get(), F_SETFL, O_APPEND);
    std::vector<char*> arguments;
    // These point into the strings of command, which must stay unchanged until exec. Building the
    // list before the fork spares the child from allocating, which could deadlock if another
    // thread held the heap's lock.
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    id_ = fork();
    if (id_ < 0) engine::ThrowSystemError("start", command[0]);
    if (id_ > 0) return;

    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The duplicates stay open across exec, while the original descriptor closes.
    dup2(output_.Get(), STDOUT_FILENO);
    dup2(output_.Get(), STDERR_FILENO);
    execvp(arguments[0], arguments.data());
    // Reached only if exec fails, so a missing program shows as status 127 and not as an
    // exception. _exit skips the exit handlers and buffers inherited from the test.
    _exit(127);
}

Process::~Process() {
    Signal(SIGKILL);
    Wait();
}

std::string Process::Output() const {
    Bytes bytes(output_.Size());
    output_.ReadAt(0, bytes);
    return std::string(engine::AsText(bytes));
}

void Process::WaitForOutput(std::string_view text) {
    for (bool ended = false; Output().find(text) == std::string::npos; ended = HasEnded()) {
        // The output is read once more after the end was seen, so text written just before it is
        // not missed.
        if (ended)
            throw Error("the program ended with {} before it wrote \"{}\":\n{}", *status_, text, Output());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

double Process::ProcessorSeconds() const {
    // Its size reads as 0, so it is read as a stream.
    std::ifstream file(fmt::format("/proc/{}/stat", id_));
    std::string stat;
    std::getline(file, stat);
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) throw Error("the process {} has no stat", id_);
    // The name, in brackets, may hold spaces. User and system time are the 12th and 13th fields after it.
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    // Skips the state and the ten fields after it. With 100 ticks a second, 120 user and 30 system
    // ticks then give 1.5 seconds.
    for (int field = 0; field < 11; ++field) fields >> skipped;
    long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Process::Signal(int signal) const {
    // Once the child is reaped, its id may belong to another process.
    if (!status_) kill(id_, signal);
}

bool Process::HasEnded() {
    Collect(WNOHANG);
    return status_.has_value();
}

int Process::Wait() {
    while (!status_) Collect(0);
    return *status_;
}

void Process::Collect(int options) {
    int status = 0;
    rusage usage{};
    // With WNOHANG, wait4 gives 0 for a running child, which leaves the status unset. An
    // interrupted call returns here too, and Wait tries again.
    if (status_ || wait4(id_, &status, options, &usage) != id_) return;
    // An exit with 3 gives 3, and SIGKILL gives 128 + 9 = 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    peakMemory_ = usage.ru_maxrss * 1024;
}

std::string RunProgram(std::vector<std::string> command) {
    // Copied first, since the move below empties the command that the error message names.
    const std::string name = command[0];
    Process process(std::move(command));
    if (process.Wait() != 0) throw Error("{} ended with {}:\n{}", name, process.Wait(), process.Output());
    return process.Output();
}

}  // namespace overture::test
