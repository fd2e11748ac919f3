#pragma once

#include <memory>
#include <string_view>

#include "engine/host/Host.h"

namespace overture::engine {

/// The two static methods of a Java class through which a host is called. All their parameters are strings.
struct JavaGate {
    /// With dots: "com.example.Gate".
    std::string_view className;
    /// `void (callId, proxy, method, argument)`
    std::string_view asyncMethod;
    /// `String (proxy, method, argument)`
    std::string_view syncMethod;
};

/// A host in the Java machine that has loaded this library. An exception of its methods becomes a
/// `HostError`. Throws `HostError` too when no machine has loaded the library, or when the class or a method
/// is missing.
std::shared_ptr<Host> OpenJavaHost(const JavaGate& gate);

}  // namespace overture::engine
