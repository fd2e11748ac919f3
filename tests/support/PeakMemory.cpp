#include "support/PeakMemory.h"

#include <fstream>
#include <string>

#include "engine/base/Error.h"

namespace overture::test {
namespace {

/// A figure of /proc/self/status, which gives them in KiB.
std::size_t StatusFigure(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":")) return std::stoull(line.substr(name.size() + 1)) * 1024;
    }
    throw engine::IoError("the process's status has no {}", name);
}

}  // namespace

std::size_t ResetPeakMemory() {
    // Linux's way of restarting the count of the peak.
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusFigure("VmRSS");
}

std::size_t PeakMemory() {
    return StatusFigure("VmHWM");
}

}  // namespace overture::test
