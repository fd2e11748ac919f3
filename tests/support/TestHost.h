#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace overture::test {

/// A host that answers what the test has told it to, and never replies to an asynchronous call by itself.
class TestHost final : public engine::Host {
public:
    /// By "Proxy.Method". Any other synchronous call is answered with null.
    std::map<std::string, HostText> answers;
    /// "Proxy.Method(argument)", with "null" for no argument, and after "ID:" if it was asynchronous.
    std::vector<std::string> calls;

    HostText Call(std::string_view proxy, std::string_view method, const HostText& argument) override {
        calls.push_back(fmt::format("{}.{}({})", proxy, method, argument.value_or("null")));
        return answers[fmt::format("{}.{}", proxy, method)];
    }

    void CallAsync(std::string_view callId, std::string_view proxy, std::string_view method,
                   const HostText& argument) override {
        Call(proxy, method, argument);
        calls.back().insert(0, fmt::format("{}:", callId));
    }
};

}  // namespace overture::test
