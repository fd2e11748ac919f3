#include "engine/base/CallStack.h"

#include <algorithm>

#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/core.h>

namespace overture::engine {

CallStack CallStack::Capture(std::size_t skip) {
    CallStack stack;
    const std::size_t count = backtrace(stack.addresses_.data(), static_cast<int>(stack.addresses_.size()));
    const std::size_t dropped = std::min(skip + 1, count);
    std::shift_left(stack.addresses_.begin(), stack.addresses_.end(), static_cast<std::ptrdiff_t>(dropped));
    stack.count_ = count - dropped;
    return stack;
}

std::string CallStack::ToText() const {
    std::string text;
    for (std::size_t i = 0; i < count_; ++i) {
        Dl_info symbol{};
        dladdr(addresses_[i], &symbol);
        text += fmt::format("{} ({})\n", symbol.dli_sname ? symbol.dli_sname : "?", addresses_[i]);
    }
    return text;
}

}  // namespace overture::engine
