/*
 * Passes calls on to the host installed for iOS, looking it up anew each time, so a host bound
 * later serves the next call.
 */
#include "native/OCGateProxy.h"

namespace overture {

using engine::Host, engine::Platform;

void OCGateProxy::gateOnCallAsync(std::string_view callId, std::string_view clazzName,
                                  std::string_view method, const HostText& arg) {
    // Without a host nothing is sent, and the caller is not told.
    if (const auto host = Host::Of(Platform::Ios)) host->CallAsync(callId, clazzName, method, arg);
}

HostText OCGateProxy::gateOnCall(std::string_view clazzName, std::string_view method, const HostText& arg) {
    const auto host = Host::Of(Platform::Ios);
    return host ? host->Call(clazzName, method, arg) : std::nullopt;
}

}  // namespace overture
