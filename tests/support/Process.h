#pragma once

#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"

namespace overture::test {

/// Another program, started from the PATH. It is killed when this goes, and when the test's process dies.
class Process {
public:
    explicit Process(std::vector<std::string> command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// What it has written so far, to its standard output and its standard error.
    std::string Output() const;
    /// Throws when it ends without having written the text.
    void WaitForOutput(std::string_view text);

    void Signal(int signal = SIGTERM) const;
    bool HasEnded();
    /// Its exit status, or 128 plus the signal that ended it.
    int Wait();
    /// The processor time that all its threads have used so far, while it runs.
    double ProcessorSeconds() const;
    /// In bytes, once it has ended.
    std::size_t PeakMemory() const { return peakMemory_; }

private:
    void Collect(int options);

    engine::FileDescriptor output_;
    int id_ = 0;
    std::optional<int> status_;
    std::size_t peakMemory_ = 0;
};

/// Runs a program to its end and gives its output. Throws unless it succeeds.
std::string RunProgram(std::vector<std::string> command);

}  // namespace overture::test
